/*
 * Files movements under their names for lookup and records the order in which they were added.
 */
#include "kite/editor-support/studio/armature/AnimationData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

AnimationData* AnimationData::create()
{
    return createData<AnimationData>();
}

void AnimationData::addMovement(MovementData* movementData)
{
    if (kite::refuseNull(movementData, "AnimationData::addMovement", "movement data"))
        return;
    // The key is the name at this moment; renaming the movement later does not move its entry.
    movementDataByName.insert(movementData->name, movementData);
    movementNames.push_back(movementData->name);
}

MovementData* AnimationData::getMovement(const std::string& movementName)
{
    return movementDataByName.at(movementName);
}

} // namespace studio
