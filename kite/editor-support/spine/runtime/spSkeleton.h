#pragma once

#include "kite/editor-support/spine/runtime/spBone.h"
#include "kite/editor-support/spine/runtime/spColor.h"
#include "kite/editor-support/spine/runtime/spIkConstraint.h"
#include "kite/editor-support/spine/runtime/spSlot.h"

#include <string>
#include <vector>

namespace spine {

class spAttachment;
class spSkin;
struct spSkeletonData;

// One posable instance of skeleton data: its bones, slots, draw order, skin, colour and clock.
// Made at its setup pose with its world transforms computed.
class spSkeleton
{
public:
    // The data must outlive the skeleton.
    explicit spSkeleton(const spSkeletonData& skeletonData);
    spSkeleton(const spSkeleton&) = delete;
    spSkeleton& operator=(const spSkeleton&) = delete;

    // Advances the clock.
    void update(float delta) { time += delta; }

    void setToSetupPose();
    // Each bone's setup pose, and each inverse-kinematics constraint's setup mix and bend.
    void setBonesToSetupPose();
    // Each slot's setup colour and attachment, and the setup draw order.
    void setSlotsToSetupPose();

    // Switches to the skin of that name: slots showing an attachment of the old skin take the new
    // skin's attachment of the same name; with no skin before, slots take their setup attachment
    // from the new skin. False, changing nothing, when the data has no skin of that name.
    bool setSkin(const std::string& skinName);
    const spSkin* getSkin() const { return _skin; }

    // The current skin's attachment of that name for the slot, else the default skin's; null
    // when neither has one (or the name is empty).
    spAttachment* getAttachment(int slotIndex, const std::string& name) const;

    // Bones in data order, so parents first, from their pose; then each inverse-kinematics
    // constraint in data order turns its bones and recomputes those below them.
    void updateWorldTransform();

    spBone* findBone(const std::string& name);
    spSlot* findSlot(const std::string& name);

    const spSkeletonData* data;
    std::vector<spBone> bones;
    // In data order.
    std::vector<spSlot> slots;
    std::vector<spSlot*> drawOrder;
    std::vector<spIkConstraint> ikConstraints;
    spColor color;
    float time = 0;

private:
    const spSkin* _skin = nullptr;
};

} // namespace spine
