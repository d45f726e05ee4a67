#pragma once

#include "kite/3d/Sprite3DData.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace kite {

// Every model loaded so far, under the path its loader was given (compared exactly), so a later
// model node of the same file is built without reading it. Main thread only.
class Sprite3DCache
{
public:
    static Sprite3DCache* getInstance();
    // Drops every entry and the cache; the next getInstance gives an empty one.
    static void destroyInstance();

    // Null when the path has no entry.
    Sprite3DData* getSpriteData(const std::string& key) const;
    // Takes the entry unless the path has one already: then false, and the caller keeps it.
    bool addSprite3DData(const std::string& key, Sprite3DData* data);
    // Nodes built from the entry keep their own counts on its vertex data and program states.
    void removeSprite3DData(const std::string& key);
    void removeAllSprite3DData();

private:
    Sprite3DCache() = default;

    std::unordered_map<std::string, std::unique_ptr<Sprite3DData>> _spriteDatas;
};

} // namespace kite
