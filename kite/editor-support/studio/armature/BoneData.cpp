/*
 * Lets a bone's displays be added and looked up by index: addDisplayData refuses null and appends,
 * so the order of the calls decides which index getDisplayData finds each display under.
 */
#include "kite/editor-support/studio/armature/BoneData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

BoneData* BoneData::create()
{
    return createInitialisedData<BoneData>();
}

void BoneData::addDisplayData(DisplayData* displayData)
{
    if (kite::refuseNull(displayData, "BoneData::addDisplayData", "display data"))
        return;
    displayDataList.pushBack(displayData);
}

DisplayData* BoneData::getDisplayData(int index)
{
    return elementOrNull(displayDataList, index, "BoneData::getDisplayData");
}

} // namespace studio
