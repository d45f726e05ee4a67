#pragma once

#include "kite/editor-support/spine/runtime/spAtlasPage.h"
#include "kite/editor-support/spine/runtime/spAtlasRegion.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace spine {

// The pages and regions of an atlas text file. Each page's texture is made through
// createAtlasPageTexture once the whole text has read, and released through
// disposeAtlasPageTexture when the atlas goes. A page whose picture does not load stays, without a
// texture (so its regions draw nothing), with the texture cache's line naming the picture.
//
// The text: pages separated by blank lines. A page is its image file name (relative to the atlas
// file's folder) and unindented "key: value" lines, of which "size" is used; then its regions,
// each a name line and indented "rotate", "xy", "size", "orig", "offset" and "index" lines.
class spAtlas
{
public:
    // Null, with the reason in `error`, when the file cannot be read or breaks the format; `error`
    // stays empty for a file the file reader refused, whose own line says why.
    static std::unique_ptr<spAtlas> createFromFile(const std::string& path, std::string& error);
    // Pages are looked up in `folder` (empty, or ending with '/').
    static std::unique_ptr<spAtlas> createFromText(const char* text, std::size_t length,
                                                   const std::string& folder, std::string& error);
    ~spAtlas();
    spAtlas(const spAtlas&) = delete;
    spAtlas& operator=(const spAtlas&) = delete;

    // The first region of that name, or null.
    const spAtlasRegion* findRegion(const std::string& name) const;

    const std::vector<std::unique_ptr<spAtlasPage>>& getPages() const { return _pages; }
    const std::vector<std::unique_ptr<spAtlasRegion>>& getRegions() const { return _regions; }

private:
    spAtlas() = default;

    class Reader;

    std::vector<std::unique_ptr<spAtlasPage>> _pages;
    std::vector<std::unique_ptr<spAtlasRegion>> _regions;
};

} // namespace spine
