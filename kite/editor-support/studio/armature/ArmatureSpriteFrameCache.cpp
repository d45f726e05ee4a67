/*
 * Ties the lifetime of a sheet's frames to a record kept per plist path. Adding loads the sheet
 * into the engine's cache, then looks up each frame name there and retains what it finds; removing
 * undoes both halves, and destruction releases whatever is still recorded. The path is the key
 * exactly as given, so a record is found only under the spelling it was added with.
 */
#include "kite/editor-support/studio/armature/ArmatureSpriteFrameCache.h"

#include "kite/platform/FileUtils.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"

namespace studio {

namespace {

ArmatureSpriteFrameCache* sharedCache = nullptr;

} // namespace

ArmatureSpriteFrameCache* ArmatureSpriteFrameCache::getInstance()
{
    if (sharedCache == nullptr)
        sharedCache = new ArmatureSpriteFrameCache();
    return sharedCache;
}

void ArmatureSpriteFrameCache::purge()
{
    delete sharedCache;
    sharedCache = nullptr;
}

ArmatureSpriteFrameCache::~ArmatureSpriteFrameCache()
{
    for (const auto& entry : _spriteFramesInUse)
        releaseFrames(entry.second);
}

void ArmatureSpriteFrameCache::addSpriteFrameFromFile(const std::string& plistPath,
                                                      const std::string& imagePath)
{
    // The load must come first: the frames to retain are looked up by name in the engine's cache,
    // and names not yet there would be recorded as null.
    kite::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    retainSpriteFrames(plistPath);
}

void ArmatureSpriteFrameCache::removeSpriteFrameFromFile(const std::string& plistPath)
{
    // The references held here outlast this call, so the recorded frames live until the next line
    // gives them back.
    kite::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plistPath);
    releaseSpriteFrames(plistPath);
}

void ArmatureSpriteFrameCache::retainSpriteFrames(const std::string& plistPath)
{
    // A sheet added three times still holds one reference per frame, so a single release balances
    // them all.
    if (_spriteFramesInUse.count(plistPath) != 0)
        return;
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const kite::ValueMap sheet = files->getValueMapFromFile(files->fullPathForFilename(plistPath));
    std::vector<kite::SpriteFrame*> frames;
    auto framesEntry = sheet.find("frames");
    if (framesEntry != sheet.end())
    {
        const kite::SpriteFrameCache* engineCache = kite::SpriteFrameCache::getInstance();
        for (const auto& frameEntry : framesEntry->second.asValueMap())
        {
            kite::SpriteFrame* frame = engineCache->getSpriteFrameByName(frameEntry.first);
            if (frame)
                frame->retain();
            frames.push_back(frame);
        }
    }
    // Recorded even when the list is empty, so a sheet without frames isn't read again on the next
    // add.
    _spriteFramesInUse.emplace(plistPath, std::move(frames));
}

void ArmatureSpriteFrameCache::releaseSpriteFrames(const std::string& plistPath)
{
    auto entry = _spriteFramesInUse.find(plistPath);
    if (entry == _spriteFramesInUse.end())
        return;
    // Out of the record first: a frame's release may run code that reaches this cache.
    const std::vector<kite::SpriteFrame*> frames = std::move(entry->second);
    _spriteFramesInUse.erase(entry);
    releaseFrames(frames);
}

void ArmatureSpriteFrameCache::releaseFrames(const std::vector<kite::SpriteFrame*>& frames)
{
    for (kite::SpriteFrame* frame : frames)
        if (frame)
            frame->release();
}

} // namespace studio
