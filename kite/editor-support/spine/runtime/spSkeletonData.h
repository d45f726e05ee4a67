#pragma once

#include "kite/editor-support/spine/runtime/spAnimation.h"
#include "kite/editor-support/spine/runtime/spBoneData.h"
#include "kite/editor-support/spine/runtime/spEventData.h"
#include "kite/editor-support/spine/runtime/spIkConstraintData.h"
#include "kite/editor-support/spine/runtime/spSkin.h"
#include "kite/editor-support/spine/runtime/spSlotData.h"

#include <memory>
#include <string>
#include <vector>

namespace spine {

// Everything a skeleton file describes, shared by every skeleton made from it: bones with
// parents first, slots in setup draw order, inverse-kinematics constraints in the order they
// apply, skins, event definitions and animations.
struct spSkeletonData
{
    std::vector<spBoneData> bones;
    std::vector<spSlotData> slots;
    std::vector<spIkConstraintData> ikConstraints;
    std::vector<std::unique_ptr<spSkin>> skins;
    // The skin named "default", or null.
    spSkin* defaultSkin = nullptr;
    std::vector<spEventData> events;
    std::vector<std::unique_ptr<spAnimation>> animations;

    // Indices, or -1 when absent.
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    int findIkConstraintIndex(const std::string& name) const;
    spSkin* findSkin(const std::string& name) const;
    const spEventData* findEvent(const std::string& name) const;
    const spAnimation* findAnimation(const std::string& name) const;
};

} // namespace spine
