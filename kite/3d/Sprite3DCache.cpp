/*
 * Keeps one table from model path to loaded data, built on first use and gone with
 * destroyInstance. The table owns its entries, so a pointer from getSpriteData is valid only until
 * its entry is removed.
 */
#include "kite/3d/Sprite3DCache.h"

namespace kite {
namespace {

Sprite3DCache* sharedCache = nullptr;

} // namespace

Sprite3DCache* Sprite3DCache::getInstance()
{
    if (!sharedCache)
        sharedCache = new Sprite3DCache();
    return sharedCache;
}

void Sprite3DCache::destroyInstance()
{
    delete sharedCache;
    sharedCache = nullptr;
}

Sprite3DData* Sprite3DCache::getSpriteData(const std::string& key) const
{
    auto found = _spriteDatas.find(key);
    return found == _spriteDatas.end() ? nullptr : found->second.get();
}

bool Sprite3DCache::addSprite3DData(const std::string& key, Sprite3DData* data)
{
    // The key is tested before `data` is wrapped: a unique_ptr that emplace turned down would
    // delete the caller's data.
    if (!data || _spriteDatas.count(key))
        return false;
    _spriteDatas.emplace(key, std::unique_ptr<Sprite3DData>(data));
    return true;
}

void Sprite3DCache::removeSprite3DData(const std::string& key)
{
    _spriteDatas.erase(key);
}

void Sprite3DCache::removeAllSprite3DData()
{
    _spriteDatas.clear();
}

} // namespace kite
