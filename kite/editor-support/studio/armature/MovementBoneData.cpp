/*
 * Builds the key-frame track of a bone and guards its list against null frames and bad indices.
 */
#include "kite/editor-support/studio/armature/MovementBoneData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

MovementBoneData* MovementBoneData::create()
{
    return createInitialisedData<MovementBoneData>();
}

void MovementBoneData::addFrameData(FrameData* frameData)
{
    if (kite::refuseNull(frameData, "MovementBoneData::addFrameData", "frame data"))
        return;
    // Nothing sorts here: callers add in ascending keyFrameIndex, the order in which
    // Tween::seekKeyFrames walks the list.
    frameList.pushBack(frameData);
}

FrameData* MovementBoneData::getFrameData(int index)
{
    return elementOrNull(frameList, index, "MovementBoneData::getFrameData");
}

} // namespace studio
