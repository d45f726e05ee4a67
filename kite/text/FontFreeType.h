#pragma once

#include "kite/runtime/Rect.h"
#include "kite/text/Font.h"
#include "kite/text/KerningPairCache.h"

#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace kite {

// A TrueType font through FreeType at one pixel size: glyph bitmaps (plain, outlined or as
// distance fields) for the atlas, kerning, line height and ascender. The bytes of a font file are
// read once and shared by every font made from that file.
class FontFreeType : public Font
{
public:
    // Margin of a distance-field glyph on every side, in pixels.
    static constexpr int DistanceMapSpread = 3;

    // A font with one reference owned by the caller (not autoreleased), or null with a logged
    // reason when the file cannot be read, FreeType refuses it, or its glyphs could not fit an
    // atlas page. The outline is in points.
    static FontFreeType* create(const std::string& fontName, int fontSize, GlyphCollection glyphs,
                                const char* customGlyphs, bool distanceFieldEnabled = false,
                                int outline = 0);
    // Releases the FreeType library, once no font holds a face of it any more; the next font
    // initialises it again.
    static void shutdownFreeType();
    // How many fonts share the cached bytes of a file; 0 when they are not cached.
    static int getFontDataUseCount(const std::string& fontName);

    ~FontFreeType() override;

    FontAtlas* createFontAtlas() override;
    // The kerning of a pair is stored on its second letter.
    std::unique_ptr<int[]> getHorizontalKerning(const std::u16string& text,
                                                int& count) const override;
    int getFontLineHeight() const override;
    virtual int getAscender() const;

    // The glyph's coverage bitmap, or null (a space, or a character the font lacks). box is the
    // glyph box in pixels (y = minus the top bearing); a missing glyph has zero size and advance.
    // With an outline the bitmap has two bytes a pixel: outline coverage, then glyph coverage.
    // The bitmap stays valid until the next call.
    unsigned char* getGlyphBitmap(char16_t charCode, long& bitmapWidth, long& bitmapHeight,
                                  Rect& box, int& xAdvance);
    // Copies a bitmap from getGlyphBitmap into a page of the atlas at (x, y) in pixels, as a
    // distance field when the font makes them; whatever would fall outside the page is dropped.
    void renderGlyphAt(unsigned char* page, int x, int y, const unsigned char* bitmap,
                       long bitmapWidth, long bitmapHeight);
    // Kerning between two characters in pixels.
    int getKerning(char16_t first, char16_t second) const;

    bool isDistanceFieldEnabled() const { return _distanceFieldEnabled; }
    float getOutlineSize() const { return _outlineSize; }

private:
    FontFreeType(bool distanceFieldEnabled, int outline);

    static bool fitsAtlasPage(int fontSize, int outline);
    bool loadFontFace(const std::string& fontName, int fontSize);
    unsigned char* getGlyphBitmapWithOutline(char16_t charCode, long& width, long& rows);
    void copyRows(unsigned char* page, int bytesPerPixel, int x, int y, const unsigned char* bitmap,
                  long width, long height) const;

    FT_Face _face = nullptr;
    std::string _fontName;
    bool _distanceFieldEnabled;
    float _outlineSize = 0.0f;
    // The combined outline image that getGlyphBitmap last returned.
    std::vector<unsigned char> _outlinedGlyph;
    // The face and its size never change, so neither does a pair's kerning.
    mutable KerningPairCache _kernings;
};

} // namespace kite
