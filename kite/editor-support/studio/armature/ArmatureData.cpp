/*
 * Files the bones of a skeleton under their own names, so a bone needs its final name before it is
 * added.
 */
#include "kite/editor-support/studio/armature/ArmatureData.h"

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/runtime/RefuseNull.h"

namespace studio {

ArmatureData* ArmatureData::create()
{
    return createInitialisedData<ArmatureData>();
}

void ArmatureData::addBoneData(BoneData* boneData)
{
    if (kite::refuseNull(boneData, "ArmatureData::addBoneData", "bone data"))
        return;
    // Renaming the bone later does not move its entry.
    boneDataByName.insert(boneData->name, boneData);
}

BoneData* ArmatureData::getBoneData(const std::string& boneName)
{
    return boneDataByName.at(boneName);
}

} // namespace studio
