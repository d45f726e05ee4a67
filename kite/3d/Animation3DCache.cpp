/*
 * Keeps loaded animations alive between uses by holding one reference to each under its key.
 * Adding takes that reference, and emptying the map, which the destructor also does, gives it
 * back.
 */
#include "kite/3d/Animation3DCache.h"

namespace kite {
namespace {

Animation3DCache* sharedCache = nullptr;

} // namespace

Animation3DCache* Animation3DCache::getInstance()
{
    if (!sharedCache)
        sharedCache = new Animation3DCache();
    return sharedCache;
}

void Animation3DCache::destroyInstance()
{
    // Deleting null does nothing, so this may run before first use or twice; a later getInstance
    // starts an empty cache.
    delete sharedCache;
    sharedCache = nullptr;
}

Animation3DCache::~Animation3DCache()
{
    removeAllAnimations();
}

Animation3D* Animation3DCache::getAnimation(const std::string& key) const
{
    auto found = _animations.find(key);
    return found == _animations.end() ? nullptr : found->second;
}

void Animation3DCache::addAnimation(const std::string& key, Animation3D* animation)
{
    if (!animation || _animations.count(key))
        return;
    animation->retain();
    _animations.emplace(key, animation);
}

void Animation3DCache::removeAllAnimations()
{
    for (auto& entry : _animations)
        entry.second->release();
    _animations.clear();
}

} // namespace kite
