#pragma once

#include "kite/runtime/Vec2.h"
#include "kite/text/Font.h"

#include <string>

namespace kite {

class FontAtlas;
class Texture2D;
struct TTFConfig;

// Shares one atlas among every label that shows the same font at the same size. The cache holds
// no reference of its own: a getter that builds an atlas hands its one reference to the caller,
// a getter that finds one retains it for the caller, and the entry goes with the last release
// made through releaseFontAtlas. Main thread only.
class FontAtlasCache
{
public:
    FontAtlasCache() = delete;

    // Distance-field atlases are built at one fixed size and scaled by the label.
    static constexpr int DistanceFieldFontSize = 50;

    // Each getter returns an atlas retained for the caller, or null when the font cannot be made.
    // The TrueType key leaves out the glyph collection and its text: configurations that differ
    // only there share the atlas built for the first of them.
    static FontAtlas* getFontAtlasTTF(const TTFConfig& config);
    // The key leaves out the image offset.
    static FontAtlas* getFontAtlasFNT(const std::string& fontFileName,
                                      const Vec2& imageOffset = Vec2::ZERO);
    static FontAtlas* getFontAtlasCharMap(const std::string& plistFile);
    static FontAtlas* getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight,
                                          int startCharMap);
    static FontAtlas* getFontAtlasCharMap(const std::string& charMapFile, int itemWidth,
                                          int itemHeight, int startCharMap);

    // Gives back a reference a getter handed out; false, touching nothing, for null or an atlas
    // the cache does not know.
    static bool releaseFontAtlas(FontAtlas* atlas);

    // Asks every atlas to drop its pages; the labels using them rebuild from one page.
    static void purgeCachedData();

    // The key of an atlas: the file name, the collection's tag, "df" for distance fields, the size.
    static std::string generateFontName(const std::string& fontFileName, int size,
                                        GlyphCollection glyphs, bool useDistanceField);
};

} // namespace kite
