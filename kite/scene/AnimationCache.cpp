/*
 * Fills a table of named animations, one at a time or from a property list. A list's sprite sheets
 * go to the SpriteFrameCache first, because the animations refer to their frames by name and can
 * be built only from frames already loaded there. Each animation entry then goes to the reader for
 * the list's format, and what that reader builds is stored through addAnimation. Bad input costs
 * as little as possible: a wrong entry is passed over and the rest of the list is still read.
 */
#include "kite/scene/AnimationCache.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Animation.h"
#include "kite/scene/SpriteFrameCache.h"

namespace kite {

namespace {

AnimationCache* sharedCache = nullptr;

// Returns a reference into the map or to the shared Value::Null, so the result is good only while
// the map lives. Callers test isNull to tell a missing key from a present one.
const Value& fieldOf(const ValueMap& fields, const char* key)
{
    auto found = fields.find(key);
    return found == fields.end() ? Value::Null : found->second;
}

// The container under the key, empty when the key is missing; a value of another type is logged
// and read as empty.
const Value& containerOf(const ValueMap& fields, const char* key, Value::Type type,
                         const std::string& plist, const std::string& where)
{
    // A value of the wrong type is returned as it is. It becomes empty only when the caller
    // applies asValueMap or asValueVector, so a wrong "animations" passes the isNull test and then
    // yields nothing to loop over.
    const Value& value = fieldOf(fields, key);
    if (!value.isNull() && value.getType() != type)
        log("AnimationCache: %s: %s\"%s\" is not %s; read as empty", plist.c_str(), where.c_str(),
            key, type == Value::Type::MAP ? "a dictionary" : "an array");
    return value;
}

std::string inAnimation(const std::string& name)
{
    return "animation '" + name + "': ";
}

} // namespace

AnimationCache* AnimationCache::getInstance()
{
    if (!sharedCache)
    {
        // The reference from new belongs to sharedCache and is the one destroyInstance gives back.
        sharedCache = new AnimationCache();
        sharedCache->init();
    }
    return sharedCache;
}

void AnimationCache::destroyInstance()
{
    if (sharedCache)
        sharedCache->release();
    // Clearing the pointer lets a later getInstance start over with an empty cache.
    sharedCache = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation)
    {
        log("AnimationCache: addAnimation: the animation '%s' is null", name.c_str());
        return;
    }
    _animations.insert(name, animation);
}

void AnimationCache::removeAnimation(const std::string& name)
{
    if (!name.empty())
        _animations.erase(name);
}

void AnimationCache::addAnimationsWithFile(const std::string& plist)
{
    FileUtils* files = FileUtils::getInstance();
    FileReader::Kind kind = FileReader::Kind::Missing;
    const ValueMap dictionary =
        files->readValueMapFromFile(files->fullPathForFilename(plist), &kind);
    // Emptiness is the test for failure, so a plist that holds an empty dictionary ends here too;
    // the kind is what tells the cases apart for the log.
    if (dictionary.empty())
    {
        // A refused or broken plist has its line already.
        if (const char* why = FileUtils::whyNoDictionary(kind))
            log("AnimationCache: cannot read the animations of '%s': %s", plist.c_str(), why);
        return;
    }
    addAnimationsWithDictionary(dictionary, plist);
}

void AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary,
                                                 const std::string& plist)
{
    const Value& animations =
        containerOf(dictionary, "animations", Value::Type::MAP, plist, std::string());
    if (animations.isNull())
        return;

    // A list without "properties", or without "format" in it, counts as format 1.
    int format = 1;
    const Value& properties =
        containerOf(dictionary, "properties", Value::Type::MAP, plist, std::string());
    if (!properties.isNull())
    {
        const ValueMap& fields = properties.asValueMap();
        const Value& formatField = fieldOf(fields, "format");
        if (!formatField.isNull())
            format = formatField.asInt();
        const Value& sheets =
            containerOf(fields, "spritesheets", Value::Type::VECTOR, plist, "properties: ");
        // This runs before the format is checked, so the sheets of a list with an unsupported
        // format are still handed to the sprite-frame cache.
        for (const Value& sheet : sheets.asValueVector())
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                FileUtils::getInstance()->fullPathFromRelativeFile(sheet.asString(), plist));
    }
    if (format != 1 && format != 2)
    {
        log("AnimationCache: %s: unsupported format %d; no animation read", plist.c_str(), format);
        return;
    }

    for (const auto& entry : animations.asValueMap())
    {
        if (entry.second.getType() != Value::Type::MAP)
        {
            log("AnimationCache: %s: animation '%s' is not a dictionary; skipped", plist.c_str(),
                entry.first.c_str());
            continue;
        }
        if (format == 1)
            addFormat1Animation(entry.first, entry.second.asValueMap(), plist);
        else
            addFormat2Animation(entry.first, entry.second.asValueMap(), plist);
    }
}

void AnimationCache::addFormat1Animation(const std::string& name, const ValueMap& fields,
                                         const std::string& plist)
{
    const ValueVector& frameNames =
        containerOf(fields, "frames", Value::Type::VECTOR, plist, inAnimation(name))
            .asValueVector();
    Vector<AnimationFrame*> frames(static_cast<ssize_t>(frameNames.size()));
    for (const Value& frameName : frameNames)
    {
        // An unknown name is dropped without stopping the animation: five names with one unknown
        // and a delay of 0.1 give four frames, 0.4 seconds instead of 0.5.
        if (SpriteFrame* spriteFrame =
                SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName.asString()))
            frames.pushBack(AnimationFrame::create(spriteFrame, 1.0f, ValueMap()));
    }
    // Storing nothing also leaves an earlier animation of the same name in place.
    if (frames.empty())
        return;
    // Each frame has one delay unit, so "delay" is directly the seconds per frame.
    addAnimation(Animation::create(frames, fieldOf(fields, "delay").asFloat(), 1), name);
}

void AnimationCache::addFormat2Animation(const std::string& name, const ValueMap& fields,
                                         const std::string& plist)
{
    const ValueVector& entries =
        containerOf(fields, "frames", Value::Type::VECTOR, plist, inAnimation(name))
            .asValueVector();
    // A missing or empty frame list stores nothing, unlike a list whose entries all turn out
    // unusable, which goes on to replace the name with an animation of no frames.
    if (entries.empty())
        return;

    Vector<AnimationFrame*> frames(static_cast<ssize_t>(entries.size()));
    for (const Value& entry : entries)
    {
        if (entry.getType() != Value::Type::MAP)
        {
            log("AnimationCache: %s: %sa frame entry is not a dictionary; skipped", plist.c_str(),
                inAnimation(name).c_str());
            continue;
        }
        const ValueMap& frame = entry.asValueMap();
        SpriteFrame* spriteFrame = SpriteFrameCache::getInstance()->getSpriteFrameByName(
            fieldOf(frame, "spriteframe").asString());
        if (!spriteFrame)
            continue;
        // Any "notification" but a dictionary gives empty user info.
        frames.pushBack(AnimationFrame::create(spriteFrame, fieldOf(frame, "delayUnits").asFloat(),
                                               fieldOf(frame, "notification").asValueMap()));
    }

    const Value& loops = fieldOf(fields, "loops");
    // Frame time is units times delayPerUnit: units of 1, 2 and 1 at 0.1 make a loop of 0.4
    // seconds. Only a missing "loops" becomes 1; a written 0 is passed on as 0.
    Animation* animation = Animation::create(frames, fieldOf(fields, "delayPerUnit").asFloat(),
                                             loops.isNull() ? 1 : loops.asInt());
    animation->setRestoreOriginalFrame(fieldOf(fields, "restoreOriginalFrame").asBool());
    addAnimation(animation, name);
}

} // namespace kite
