/*
 * Builds a posable skeleton from shared data, resets it to its setup pose, switches skins and
 * computes world transforms. Bones, slots and constraints are created in data order, so an index
 * found in the data also selects the matching element here. Slots, constraints and the draw order
 * hold pointers or references into these vectors, which therefore must not be resized after
 * construction. Setters and timelines change only the pose; updateWorldTransform must run
 * afterwards to carry it into the world transforms.
 */
#include "kite/editor-support/spine/runtime/spSkeleton.h"

#include "kite/editor-support/spine/runtime/spSkeletonData.h"

namespace spine {

spSkeleton::spSkeleton(const spSkeletonData& skeletonData)
    : data(&skeletonData)
{
    // Reserved first: bones and slots point at each other's elements.
    bones.reserve(data->bones.size());
    for (const spBoneData& boneData : data->bones)
    {
        // The parent must already be built, so its index has to be lower than this bone's own.
        spBone* parent = boneData.parentIndex < 0
                             ? nullptr
                             : &bones[static_cast<std::size_t>(boneData.parentIndex)];
        bones.emplace_back(boneData, parent);
    }
    ikConstraints.reserve(data->ikConstraints.size());
    // A constraint searches the whole bone list for the bones below its first one, so every bone
    // must exist by now.
    for (const spIkConstraintData& constraint : data->ikConstraints)
        ikConstraints.emplace_back(constraint, bones);
    slots.reserve(data->slots.size());
    for (const spSlotData& slotData : data->slots)
        slots.emplace_back(slotData, *this, bones[static_cast<std::size_t>(slotData.boneIndex)]);
    // No skin is set yet, so the setup attachments come from the default skin. The draw order
    // takes the slots' addresses, which is why the slots come first.
    setSlotsToSetupPose();
    updateWorldTransform();
}

void spSkeleton::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void spSkeleton::setBonesToSetupPose()
{
    for (spBone& bone : bones)
        bone.setToSetupPose();
    for (spIkConstraint& constraint : ikConstraints)
        constraint.setToSetupPose();
}

void spSkeleton::setSlotsToSetupPose()
{
    drawOrder.clear();
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        spSlot& slot = slots[i];
        slot.color = slot.data->color;
        // Looked up through the current skin, which a reset leaves in place.
        slot.attachment = getAttachment(static_cast<int>(i), slot.data->attachmentName);
        slot.attachmentTime = time;
        // Keeps its room for the next deform keys.
        slot.deformation.clear();
        slot.deformedAttachment = nullptr;
        drawOrder.push_back(&slot);
    }
}

bool spSkeleton::setSkin(const std::string& skinName)
{
    const spSkin* skin = data->findSkin(skinName);
    if (skin == nullptr)
        return false;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        spSlot& slot = slots[i];
        const int slotIndex = static_cast<int>(i);
        if (_skin != nullptr)
        {
            // The pointers are compared, not just the names: an attachment that came from the
            // default skin or was set by other means stays. So does one whose name the new skin
            // lacks.
            if (slot.attachment != nullptr
                && _skin->getAttachment(slotIndex, slot.attachment->getName()) == slot.attachment)
            {
                if (spAttachment* same = skin->getAttachment(slotIndex, slot.attachment->getName()))
                    slot.attachment = same;
            }
        }
        else if (!slot.data->attachmentName.empty())
        {
            if (spAttachment* setup = skin->getAttachment(slotIndex, slot.data->attachmentName))
                slot.attachment = setup;
        }
    }
    _skin = skin;
    return true;
}

spAttachment* spSkeleton::getAttachment(int slotIndex, const std::string& name) const
{
    if (name.empty())
        return nullptr;
    // A skin needs to hold only what differs from the default skin, as a miss falls through to it.
    if (_skin != nullptr)
        if (spAttachment* found = _skin->getAttachment(slotIndex, name))
            return found;
    return data->defaultSkin == nullptr ? nullptr
                                        : data->defaultSkin->getAttachment(slotIndex, name);
}

void spSkeleton::updateWorldTransform()
{
    for (spBone& bone : bones)
    {
        // Constraints write their turns into appliedRotation. Starting again from the pose keeps
        // the last update's turns from piling up, and a constraint with a mix of 0 leaves the bone
        // as posed.
        bone.appliedRotation = bone.rotation;
        bone.updateWorldTransform();
    }
    // This needs all the world transforms above, since a constraint reads its target's position.
    // Each one recomputes the bones it moved, so a later constraint sees the result of the earlier
    // ones.
    for (spIkConstraint& constraint : ikConstraints)
        constraint.apply();
}

spBone* spSkeleton::findBone(const std::string& name)
{
    const int index = data->findBoneIndex(name);
    return index < 0 ? nullptr : &bones[static_cast<std::size_t>(index)];
}

spSlot* spSkeleton::findSlot(const std::string& name)
{
    const int index = data->findSlotIndex(name);
    return index < 0 ? nullptr : &slots[static_cast<std::size_t>(index)];
}

} // namespace spine
