#pragma once

#include <string>

namespace studio::timeline {

// A named range of frames of a timeline action ("run" from 0 to 10).
struct AnimationInfo
{
    AnimationInfo() = default;
    AnimationInfo(const std::string& name, int startIndex, int endIndex)
        : name(name)
        , startIndex(startIndex)
        , endIndex(endIndex)
    {
    }

    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

} // namespace studio::timeline
