#pragma once

#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"

#include <map>
#include <string>
#include <vector>

namespace kite {

// The keys of one skeletal animation, per bone name, in file order; times as stored.
class Animation3DData
{
public:
    struct Vec3Key
    {
        float time = 0;
        Vec3 key;
    };
    struct QuatKey
    {
        float time = 0;
        Quaternion key;
    };

    void resetData()
    {
        translationKeys.clear();
        rotationKeys.clear();
        scaleKeys.clear();
        totalTime = 0;
    }

    std::map<std::string, std::vector<Vec3Key>> translationKeys;
    std::map<std::string, std::vector<QuatKey>> rotationKeys;
    std::map<std::string, std::vector<Vec3Key>> scaleKeys;
    float totalTime = 0;
};

} // namespace kite
