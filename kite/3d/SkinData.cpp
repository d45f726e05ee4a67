/*
 * Keeps the bone tables of a skin: two lists of unique names, origins stored by the same
 * positions, and one numbering that runs across both lists. Placing a bone looks it up among the
 * skin bones first and falls back to the node bones, so repeating a name yields the same number as
 * long as no skin bone is added in between.
 */
#include "kite/3d/SkinData.h"

#include <algorithm>

namespace kite {

namespace {

int positionOf(const std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void appendOnce(std::vector<std::string>& names, const std::string& name)
{
    if (positionOf(names, name) < 0)
        names.push_back(name);
}

} // namespace

void SkinData::resetData()
{
    skinBoneNames.clear();
    nodeBoneNames.clear();
    inverseBindPoses.clear();
    skinBoneOrigins.clear();
    nodeBoneOrigins.clear();
    boneChildren.clear();
    rootBoneIndex = -1;
}

void SkinData::addSkinBoneName(const std::string& name)
{
    appendOnce(skinBoneNames, name);
}

void SkinData::addNodeBoneName(const std::string& name)
{
    appendOnce(nodeBoneNames, name);
}

int SkinData::findSkinBoneIndex(const std::string& name) const
{
    return positionOf(skinBoneNames, name);
}

int SkinData::findBoneIndex(const std::string& name) const
{
    const int skinBone = positionOf(skinBoneNames, name);
    if (skinBone >= 0)
        return skinBone;
    const int nodeBone = positionOf(nodeBoneNames, name);
    // With 3 skin bones, the node bone at position 1 gets number 4. A skin bone added later shifts
    // it to 5, so the skin names must be complete before such numbers are kept.
    return nodeBone < 0 ? -1 : static_cast<int>(skinBoneNames.size()) + nodeBone;
}

int SkinData::placeBone(const std::string& name, const Mat4* transform)
{
    const int skinBone = findSkinBoneIndex(name);
    if (skinBone >= 0)
    {
        // Names are added without origins, so the vector may be too short for this bone yet.
        if (skinBoneOrigins.size() <= static_cast<size_t>(skinBone))
            skinBoneOrigins.resize(skinBone + 1);
        if (transform)
            skinBoneOrigins[skinBone] = *transform;
        return skinBone;
    }
    addNodeBoneName(name);
    const size_t nodeBone = static_cast<size_t>(positionOf(nodeBoneNames, name));
    if (nodeBoneOrigins.size() <= nodeBone)
        nodeBoneOrigins.resize(nodeBone + 1);
    if (transform)
        nodeBoneOrigins[nodeBone] = *transform;
    return static_cast<int>(skinBoneNames.size() + nodeBone);
}

} // namespace kite
