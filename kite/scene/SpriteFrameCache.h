#pragma once

#include "kite/runtime/Map.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Value.h"

#include <set>
#include <string>

namespace kite {

class SpriteFrame;
class Texture2D;

// The process-wide table of named sprite frames. Sprite sheets fill it: a texture plus a property
// list naming the frames inside it (formats 0 to 3, format 3 with aliases, other names for a frame).
// It remembers which sheet files it has loaded, so loading a sheet again costs nothing; a removal
// that may take frames of some sheet away forgets them all, and a later load reads the sheet again
// without replacing the frames still present.
//
// Sheets are outside input: a sheet that cannot be read, has no frames or an unknown format, a frame
// with a malformed or out-of-texture rectangle, and null objects are refused with a log line; the
// cache never stores null.
class SpriteFrameCache : public Ref
{
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    ~SpriteFrameCache() override = default;
    bool init();

    // The sheet and its texture: the metadata's "textureFileName" next to the sheet, else the sheet's
    // name with ".png" for its extension.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The texture from the texture cache; nothing when it cannot be loaded. An empty name is the
    // plist-alone form.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    // A sheet held in memory; not remembered as loaded.
    void addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
    // A sheet already read; a frame of a name already cached is left as it is.
    void addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);

    // Replaces (releases) a frame already under that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);
    // The frame of that name, else the frame the alias of that name stands for, else null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Everything: frames, aliases, loaded sheets.
    void removeSpriteFrames();
    // Frames no one but the cache holds; aliases stay.
    void removeUnusedSpriteFrames();
    // A frame by name or alias (an alias goes with its frame).
    void removeSpriteFrameByName(const std::string& name);
    // The frames a sheet file names; the sheet counts as not loaded afterwards.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromFileContent(const std::string& plistContent);
    // Frames over that texture; aliases and loaded sheets stay.
    void removeSpriteFramesFromTexture(Texture2D* texture);

protected:
    SpriteFrameCache() = default;

private:
    // Adds the frames of a read sheet; false, with a log line naming `source`, for a sheet without a
    // frame dictionary or of an unknown format.
    bool addFramesOfSheet(const ValueMap& sheet, Texture2D* texture, const std::string& source);
    // Texture forms of the file and in-memory loaders refuse a null texture.
    static bool acceptsTexture(const char* operation, const Texture2D* texture);
    void removeFramesNamedIn(const ValueMap& sheet);
    void removeFrames(const std::vector<std::string>& names);

    Map<std::string, SpriteFrame*> _spriteFrames;
    ValueMap _spriteFramesAliases;
    std::set<std::string> _loadedFileNames;
};

} // namespace kite
