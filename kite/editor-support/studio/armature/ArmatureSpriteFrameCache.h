#pragma once

#include <map>
#include <string>
#include <vector>

namespace kite {
class SpriteFrame;
}

namespace studio {

// Keeps one extra reference on every sprite frame of each sheet the armature data manager loads,
// so the frames that armature data names stay alive while it is registered.
class ArmatureSpriteFrameCache
{
public:
    // Made empty on first use.
    static ArmatureSpriteFrameCache* getInstance();
    // Deletes the cache, giving back every reference it holds.
    static void purge();

    ArmatureSpriteFrameCache() = default;
    ArmatureSpriteFrameCache(const ArmatureSpriteFrameCache&) = delete;
    ArmatureSpriteFrameCache& operator=(const ArmatureSpriteFrameCache&) = delete;
    ~ArmatureSpriteFrameCache();

    // Loads the sheet into the engine's sprite-frame cache, then retains its frames.
    void addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath);
    // Takes the sheet's frames out of the engine's sprite-frame cache, then releases them.
    void removeSpriteFrameFromFile(const std::string& plistPath);
    // Once per sheet, however often it is added: each frame the sheet names, as the engine's cache
    // holds it now. A name the cache lacks is kept as null; a sheet without frames gives an empty
    // list.
    void retainSpriteFrames(const std::string& plistPath);
    void releaseSpriteFrames(const std::string& plistPath);

    // The frames retained for each sheet.
    const std::map<std::string, std::vector<kite::SpriteFrame*>>& getSpriteFramesInUse() const
    {
        return _spriteFramesInUse;
    }

private:
    static void releaseFrames(const std::vector<kite::SpriteFrame*>& frames);

    std::map<std::string, std::vector<kite::SpriteFrame*>> _spriteFramesInUse;
};

} // namespace studio
