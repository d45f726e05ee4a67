#pragma once

#include <string>

namespace spine {

// A bone's setup pose, relative to its parent; angles in degrees.
struct spBoneData
{
    std::string name;
    // Index in the skeleton data's bones, always before this one; -1 for a root.
    int parentIndex = -1;
    float length = 0;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    bool inheritScale = true;
    bool inheritRotation = true;
};

} // namespace spine
