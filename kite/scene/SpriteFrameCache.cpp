/*
 * Caches sprite frames by name and fills the cache from sprite sheets given as a file, as text or
 * as a dictionary. Each sheet route ends in addFramesOfSheet, which checks the sheet as a whole
 * and then stores its usable entries one by one. Three tables work together: frames by name,
 * aliases that lead to a frame name, and the names of sheet files already added, which make a
 * repeated add return early. Removers that forget sheet names let a later add read those sheets
 * again.
 */
#include "kite/scene/SpriteFrameCache.h"

#include "kite/platform/FileUtils.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteSheetFrame.h"

#include <vector>

namespace kite {

namespace {

// Created by the first getInstance; the reference from that creation is held here until
// destroyInstance releases it.
SpriteFrameCache* sharedCache = nullptr;

// Room the two name tables reserve up front.
constexpr size_t kInitialFrameRoom = 20;

// The texture a sheet names in its metadata, next to the sheet; else the sheet's own name with its
// extension (if its file name has one) replaced by ".png".
std::string texturePathFor(const ValueMap& sheet, const std::string& plist)
{
    auto metadata = sheet.find("metadata");
    if (metadata != sheet.end())
    {
        const ValueMap& fields = metadata->second.asValueMap();
        auto textureFileName = fields.find("textureFileName");
        if (textureFileName != fields.end() && !textureFileName->second.asString().empty())
            return FileUtils::getInstance()->fullPathFromRelativeFile(
                textureFileName->second.asString(), plist);
    }
    // A "." before the last "/" belongs to a folder's name, not to the file's extension.
    const size_t slash = plist.find_last_of('/');
    const size_t dot = plist.find_last_of('.');
    // For "ui/hero.plist" the dot at 7 lies after the slash at 2, which gives "ui/hero.png". For
    // "art.v2/hero" the dot at 3 lies before the slash at 6, so nothing is cut and the result is
    // "art.v2/hero.png".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// The sheet's dictionary; false after one line when there is none: a missing sheet is said here, a
// refused or broken one by the file utilities.
bool readSheetFile(const std::string& plist, ValueMap* sheet)
{
    FileUtils* files = FileUtils::getInstance();
    // Starts as Missing, so a read that reports no kind counts as a missing sheet.
    FileReader::Kind kind = FileReader::Kind::Missing;
    *sheet = files->readValueMapFromFile(files->fullPathForFilename(plist), &kind);
    if (kind == FileReader::Kind::Missing)
        log("SpriteFrameCache: no sprite sheet '%s'", plist.c_str());
    return kind == FileReader::Kind::Regular;
}

ValueMap readSheetText(const std::string& plistContent)
{
    // No text is no sheet: the caller's own line says so, without the parser's as well.
    if (plistContent.empty())
        return ValueMap();
    return FileUtils::getInstance()->getValueMapFromData(plistContent.data(),
                                                         static_cast<int>(plistContent.size()));
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!sharedCache)
    {
        sharedCache = new SpriteFrameCache();
        sharedCache->init();
    }
    return sharedCache;
}

void SpriteFrameCache::destroyInstance()
{
    if (sharedCache)
        sharedCache->release();
    // Without this the next getInstance would hand out the released cache instead of building a
    // new, empty one.
    sharedCache = nullptr;
}

bool SpriteFrameCache::init()
{
    _spriteFrames.reserve(kInitialFrameRoom);
    _spriteFramesAliases.reserve(kInitialFrameRoom);
    _loadedFileNames.clear();
    return true;
}

bool SpriteFrameCache::acceptsTexture(const char* operation, const Texture2D* texture)
{
    if (texture)
        return true;
    log("SpriteFrameCache: %s: the texture is null", operation);
    return false;
}

// ---- adding ------------------------------------------------------------------------------------

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    ValueMap sheet;
    // The name is compared exactly as the caller wrote it, before any path lookup, so a repeated
    // add costs no file read. Two spellings of one path count as two sheets.
    if (_loadedFileNames.count(plist) || !readSheetFile(plist, &sheet))
        return;
    // A texture that cannot be loaded has the texture cache's line.
    Texture2D* texture = NodeServices::get().textureCache->addImage(texturePathFor(sheet, plist));
    // Recorded only after success, so a sheet whose texture or contents were refused is tried
    // again on the next call.
    if (texture && addFramesOfSheet(sheet, texture, plist))
        _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    ValueMap sheet;
    // A sheet already recorded is left alone even when this call brings a different texture.
    if (!acceptsTexture("addSpriteFramesWithFile", texture) || _loadedFileNames.count(plist)
        || !readSheetFile(plist, &sheet))
        return;
    if (addFramesOfSheet(sheet, texture, plist))
        _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFileName)
{
    // Scripts pass nil for "no texture file", which reaches here as the empty name.
    if (textureFileName.empty())
    {
        addSpriteFramesWithFile(plist);
        return;
    }
    // A texture that cannot be loaded has the texture cache's line.
    if (Texture2D* texture = NodeServices::get().textureCache->addImage(textureFileName))
        addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent,
                                                      Texture2D* texture)
{
    if (acceptsTexture("addSpriteFramesWithFileContent", texture))
        addFramesOfSheet(readSheetText(plistContent), texture, "sprite sheet text");
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture)
{
    if (acceptsTexture("addSpriteFramesWithDictionary", texture))
        addFramesOfSheet(dictionary, texture, "sprite sheet dictionary");
}

bool SpriteFrameCache::addFramesOfSheet(const ValueMap& sheet, Texture2D* texture,
                                        const std::string& source)
{
    // Returns false only when the sheet as a whole is refused, and then nothing has been added.
    // Single bad entries are skipped and the result is still true, so a sheet file with some bad
    // frames counts as loaded and is not read again on each add.
    auto frames = sheet.find("frames");
    if (frames == sheet.end() || frames->second.getType() != Value::Type::MAP)
    {
        log("SpriteFrameCache: %s: no \"frames\" dictionary; nothing added", source.c_str());
        return false;
    }
    // A sheet without metadata, or without a format field in it, is read as format 0.
    int format = 0;
    auto metadata = sheet.find("metadata");
    if (metadata != sheet.end())
    {
        const ValueMap& fields = metadata->second.asValueMap();
        auto formatField = fields.find("format");
        if (formatField != fields.end())
            format = formatField->second.asInt();
    }
    // Checked before the loop so that an unsupported sheet cannot leave some of its frames behind.
    // Both 0 and kLastFormat are accepted.
    if (format < 0 || format > SpriteSheetFrame::kLastFormat)
    {
        log("SpriteFrameCache: %s: unsupported format %d; nothing added", source.c_str(), format);
        return false;
    }

    for (const auto& entry : frames->second.asValueMap())
    {
        const std::string& name = entry.first;
        // A sheet never replaces a frame: frames still cached keep what they have.
        if (_spriteFrames.at(name))
            continue;
        if (entry.second.getType() != Value::Type::MAP)
        {
            log("SpriteFrameCache: %s: frame '%s' is not a dictionary; skipped", source.c_str(),
                name.c_str());
            continue;
        }
        // Made anew for each entry, so no aliases or geometry carry over from the one before.
        SpriteSheetFrame frame;
        if (!frame.read(entry.second.asValueMap(), format, source, name))
            continue;
        // Can be asked only after read has filled in the rect. Every skip comes before the alias
        // loop, so a refused entry claims no aliases.
        if (!frame.fitsInside(texture->getPixelsWide(), texture->getPixelsHigh()))
        {
            log("SpriteFrameCache: %s: frame '%s' lies outside its %d x %d texture; skipped",
                source.c_str(), name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        // A later frame claiming an alias takes it over.
        for (const std::string& alias : frame.aliases)
            _spriteFramesAliases[alias] = Value(name);
        _spriteFrames.insert(name,
                             SpriteFrame::createWithTexture(texture, frame.rect, frame.rotated,
                                                            frame.offset, frame.originalSize));
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName)
{
    if (!frame)
    {
        log("SpriteFrameCache: addSpriteFrame: the frame '%s' is null", frameName.c_str());
        return;
    }
    // Unlike a sheet entry, the frame goes in without a check for a cached frame of that name, and
    // _loadedFileNames stays as it is.
    _spriteFrames.insert(frameName, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    // A frame's own name wins over an alias spelled the same way.
    if (SpriteFrame* frame = _spriteFrames.at(name))
        return frame;
    auto alias = _spriteFramesAliases.find(name);
    // Aliases are followed one step only: if "run" leads to "hero_01", the frame stored under
    // "hero_01" is returned. The result is null when that frame is no longer cached.
    return alias == _spriteFramesAliases.end() ? nullptr
                                               : _spriteFrames.at(alias->second.asString());
}

// ---- removing ----------------------------------------------------------------------------------

void SpriteFrameCache::removeFrames(const std::vector<std::string>& names)
{
    // Works on a finished list of names because callers collect them while walking _spriteFrames,
    // and erasing during that walk would invalidate their iterator.
    for (const std::string& name : names)
        _spriteFrames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    _spriteFrames.clear();
    _spriteFramesAliases.clear();
    // If the sheet names stayed, adding one of those sheets again would return early and leave the
    // cache empty.
    _loadedFileNames.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    std::vector<std::string> unused;
    for (const auto& entry : _spriteFrames)
    {
        // A count of 1 means that only the cache holds the frame. A frame just made by
        // createWithTexture still has its autorelease pending, so it counts as used until the pool
        // drains.
        if (entry.second->getReferenceCount() == 1)
            unused.push_back(entry.first);
    }
    removeFrames(unused);
    // The removed frames may belong to any sheet: every sheet must be read again.
    if (!unused.empty())
        _loadedFileNames.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    if (name.empty())
        return;
    auto alias = _spriteFramesAliases.find(name);
    if (alias != _spriteFramesAliases.end())
    {
        // The frame goes first because its name is read from the alias entry, which the next line
        // destroys.
        _spriteFrames.erase(alias->second.asString());
        _spriteFramesAliases.erase(alias);
    }
    else
    {
        _spriteFrames.erase(name);
    }
    // The cache does not record which sheet a frame came from, so all sheet names are forgotten.
    // Adding a sheet again restores the missing frame and passes over those still cached.
    _loadedFileNames.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    ValueMap sheet;
    // The sheet is read again to learn its frame names, as the cache keeps no list per sheet. If
    // it can no longer be read, nothing is removed.
    if (!readSheetFile(plist, &sheet))
        return;
    // Frames are matched by name alone, so one that another sheet supplied under the same name
    // goes too.
    removeFramesNamedIn(sheet);
    _loadedFileNames.erase(plist);
}

void SpriteFrameCache::removeSpriteFramesFromFileContent(const std::string& plistContent)
{
    const ValueMap sheet = readSheetText(plistContent);
    if (sheet.empty())
    {
        log("SpriteFrameCache: removeSpriteFramesFromFileContent: cannot read the sheet text");
        return;
    }
    // No sheet name is forgotten here, since sheets added as text are never recorded in
    // _loadedFileNames.
    removeFramesNamedIn(sheet);
}

void SpriteFrameCache::removeFramesNamedIn(const ValueMap& sheet)
{
    std::vector<std::string> names;
    auto frames = sheet.find("frames");
    if (frames != sheet.end())
    {
        for (const auto& entry : frames->second.asValueMap())
            names.push_back(entry.first);
    }
    removeFrames(names);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    // Frames whose image cannot be loaded report a null texture, and a null argument would match
    // them all.
    if (!texture)
        return;
    std::vector<std::string> names;
    for (const auto& entry : _spriteFrames)
    {
        // For a frame with only a file name, getTexture asks the texture cache, so such frames are
        // matched too.
        if (entry.second->getTexture() == texture)
            names.push_back(entry.first);
    }
    removeFrames(names);
}

} // namespace kite
