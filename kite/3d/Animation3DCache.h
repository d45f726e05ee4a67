#pragma once

#include "kite/3d/Animation3D.h"

#include <string>
#include <unordered_map>

namespace kite {

// The animations loaded so far, under full path + "#" + name. Main thread only.
class Animation3DCache
{
public:
    static Animation3DCache* getInstance();
    static void destroyInstance();

    // Null when absent.
    Animation3D* getAnimation(const std::string& key) const;
    // Retains it; a key already present keeps its animation.
    void addAnimation(const std::string& key, Animation3D* animation);
    void removeAllAnimations();

    ~Animation3DCache();

private:
    Animation3DCache() = default;

    std::unordered_map<std::string, Animation3D*> _animations;
};

} // namespace kite
