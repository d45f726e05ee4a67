#pragma once

#include <string>
#include <vector>

namespace spine {

// An inverse-kinematics constraint as the file sets it up: one bone that turns to point at a
// target bone, or two (a bone and its child) that bend at the joint between them so that the
// child's tip reaches the target.
struct spIkConstraintData
{
    std::string name;
    // Indices in the skeleton data's bones: one, or a bone followed by its child.
    std::vector<int> boneIndices;
    int targetIndex = -1;
    // How much of the constrained rotation replaces the posed one, 0 to 1.
    float mix = 1;
    // 1 bends the joint counter-clockwise, -1 clockwise.
    int bendDirection = 1;
};

} // namespace spine
