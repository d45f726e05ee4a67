#pragma once

#include "kite/runtime/Mat4.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kite {

// The skin of the old model formats, from which the loader rebuilds a node tree. A bone number
// counts the skin bones first and the node bones after them.
class SkinData
{
public:
    void resetData();
    // Append unless the list holds the name already, so bone numbers stay stable during a walk.
    void addSkinBoneName(const std::string& name);
    void addNodeBoneName(const std::string& name);
    // Position in skinBoneNames, or -1.
    int findSkinBoneIndex(const std::string& name) const;
    // The name's bone number, or -1.
    int findBoneIndex(const std::string& name) const;
    // The bone number of a name met in a bone tree: a skin bone's own, or else that of a node bone
    // added for it. A given transform becomes the bone's origin; a node bone named before it is
    // placed keeps the identity until then, so origins stay one per node bone.
    int placeBone(const std::string& name, const Mat4* transform);

    std::vector<std::string> skinBoneNames;
    std::vector<std::string> nodeBoneNames;
    std::vector<Mat4> inverseBindPoses;
    std::vector<Mat4> skinBoneOrigins;
    std::vector<Mat4> nodeBoneOrigins;
    std::map<int, std::vector<int>> boneChildren;
    int32_t rootBoneIndex = -1;
};

} // namespace kite
