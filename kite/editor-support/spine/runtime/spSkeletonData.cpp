/*
 * Finds the parts of a skeleton's data by name, each with a linear search that compares names
 * exactly. Where a name occurs twice, the first one wins. The pointers returned still belong to
 * the data, so callers must not delete them or keep them beyond its life.
 */
#include "kite/editor-support/spine/runtime/spSkeletonData.h"

namespace spine {

namespace {

// Works for any item type with a `name` member. An empty list gives -1, the same as a missing
// name.
template <typename Item>
int indexByName(const std::vector<Item>& items, const std::string& name)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int spSkeletonData::findBoneIndex(const std::string& name) const
{
    return indexByName(bones, name);
}

int spSkeletonData::findSlotIndex(const std::string& name) const
{
    return indexByName(slots, name);
}

int spSkeletonData::findIkConstraintIndex(const std::string& name) const
{
    return indexByName(ikConstraints, name);
}

spSkin* spSkeletonData::findSkin(const std::string& name) const
{
    for (const auto& skin : skins)
        if (skin->getName() == name)
            return skin.get();
    return nullptr;
}

const spEventData* spSkeletonData::findEvent(const std::string& name) const
{
    const int index = indexByName(events, name);
    // Points into the events vector itself, so adding events later can leave it dangling.
    return index < 0 ? nullptr : &events[static_cast<std::size_t>(index)];
}

const spAnimation* spSkeletonData::findAnimation(const std::string& name) const
{
    // Animations are held by pointer and give their name through a getter, so indexByName can't
    // search them.
    for (const auto& animation : animations)
        if (animation->getName() == name)
            return animation.get();
    return nullptr;
}

} // namespace spine
