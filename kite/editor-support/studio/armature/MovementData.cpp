/*
 * Builds a movement and files its bone tracks by bone name, refusing null ones.
 */
#include "kite/editor-support/studio/armature/MovementData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

MovementData* MovementData::create()
{
    return createData<MovementData>();
}

void MovementData::addMovementBoneData(MovementBoneData* movementBoneData)
{
    if (kite::refuseNull(movementBoneData, "MovementData::addMovementBoneData",
                         "movement bone data"))
        return;
    // The key is the name held at this moment, so it must be set before the call; a later rename
    // does not move the entry.
    movementBoneDataByName.insert(movementBoneData->name, movementBoneData);
}

MovementBoneData* MovementData::getMovementBoneData(const std::string& boneName)
{
    return movementBoneDataByName.at(boneName);
}

} // namespace studio
