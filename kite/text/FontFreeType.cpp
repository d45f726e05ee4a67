/*
 * Opens TrueType fonts through FreeType and draws their glyphs into atlas pages. create checks the
 * size, loads the face from file bytes shared by name, and hands over a reference that
 * createFontAtlas later gives up to the atlas. For each letter, getGlyphBitmap makes the pixels
 * and renderGlyphAt copies them into a page, in the layout set by the distance field and outline
 * settings. The FreeType library, its open face count and the file bytes are shared by all fonts,
 * so the order in which they are closed matters.
 */
#include "kite/text/FontFreeType.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/runtime/Data.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/StringUtils.h"
#include "kite/text/DistanceField.h"
#include "kite/text/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace kite {

namespace {

// Font files by name, read once and shared by every font (and FreeType face) made from them.
struct FontData
{
    // FreeType reads a memory face straight from this buffer and makes no copy, so the bytes must
    // outlive every face opened on them.
    Data bytes;
    // Raised in loadFontFace and lowered in the destructor, also for a font whose loading failed.
    int useCount = 0;
};
// Keyed by the name as passed in, so two spellings of one path are read and kept twice.
std::unordered_map<std::string, FontData> s_fontDataCache;

FT_Library s_library = nullptr;
bool s_freeTypeInitialized = false;
// Closing the library closes every face opened with it: a shutdown asked for while fonts still hold
// faces (labels a script kept across a restart) waits for the last of them.
int s_openFaces = 0;
// Fonts created while this is set still use the open library; it closes when the face count
// reaches zero, and clears the flag.
bool s_shutdownPending = false;

FT_Library library()
{
    // Initialised on first use. A failed start leaves the flag false, so the next call tries
    // again.
    if (!s_freeTypeInitialized && FT_Init_FreeType(&s_library) == 0)
        s_freeTypeInitialized = true;
    return s_freeTypeInitialized ? s_library : nullptr;
}

void closeLibrary()
{
    FT_Done_FreeType(s_library);
    s_library = nullptr;
    s_freeTypeInitialized = false;
    s_shutdownPending = false;
}

float contentScaleFactor()
{
    return WindowMetrics::ofWindow().contentScale;
}

} // namespace

FontFreeType* FontFreeType::create(const std::string& fontName, int fontSize,
                                   GlyphCollection glyphs, const char* customGlyphs,
                                   bool distanceFieldEnabled, int outline)
{
    // Checked before the file is read, so a refused size costs no loading and takes no share of
    // the bytes.
    if (!fitsAtlasPage(fontSize, outline))
        return nullptr;
    auto* font = new FontFreeType(distanceFieldEnabled, outline);
    font->setGlyphCollection(glyphs, customGlyphs);
    if (!font->loadFontFace(fontName, fontSize))
    {
        // Drops the only reference; the destructor then gives back the use count that loadFontFace
        // took before it failed.
        font->release();
        return nullptr;
    }
    return font;
}

// Glyphs are drawn into atlas pages: a size whose glyphs, or outlines, no page could hold would
// only ask FreeType for giant bitmaps.
bool FontFreeType::fitsAtlasPage(int fontSize, int outline)
{
    // Font and outline sizes are in points, the page in pixels. With a page of, say, 512 pixels
    // and a content scale of 2, size 256 passes and 257 is refused; outline 128 passes and 129 is
    // refused.
    const float scale = contentScaleFactor();
    const int page = FontAtlas::CacheTextureHeight;
    if (fontSize <= 0 || fontSize * scale > page)
    {
        log("FontFreeType: font size %d refused: it must be above 0 and fit a %d-pixel atlas page",
            fontSize, page);
        return false;
    }
    // The outline lies on both sides of the glyph, hence half a page. A negative outline passes,
    // and the constructor treats it as none.
    if (outline * scale > page / 2)
    {
        log("FontFreeType: outline size %d refused: an outlined glyph must fit a %d-pixel atlas "
            "page",
            outline, page);
        return false;
    }
    return true;
}

void FontFreeType::shutdownFreeType()
{
    if (!s_freeTypeInitialized)
        return;
    // Closing now would destroy faces that live fonts still point to; the destructor of the last
    // such font closes the library instead.
    if (s_openFaces > 0)
        s_shutdownPending = true;
    else
        closeLibrary();
}

int FontFreeType::getFontDataUseCount(const std::string& fontName)
{
    // A lookup with find, since indexing the map would add an empty entry for a name that was only
    // asked about.
    auto entry = s_fontDataCache.find(fontName);
    return entry == s_fontDataCache.end() ? 0 : entry->second.useCount;
}

FontFreeType::FontFreeType(bool distanceFieldEnabled, int outline)
    : _distanceFieldEnabled(distanceFieldEnabled)
{
    // Kept in pixels from here on. Zero means no outline, and the other methods test for that.
    if (outline > 0)
        _outlineSize = outline * contentScaleFactor();
}

FontFreeType::~FontFreeType()
{
    // Null when loading failed; such a font was never counted in s_openFaces, so it must not lower
    // the count.
    if (_face)
    {
        // The face goes first: the library may close only after its last face, and the bytes below
        // may be freed only once no face reads them.
        FT_Done_Face(_face);
        if (--s_openFaces == 0 && s_shutdownPending)
            closeLibrary();
    }
    auto entry = s_fontDataCache.find(_fontName);
    if (entry != s_fontDataCache.end() && --entry->second.useCount <= 0)
        s_fontDataCache.erase(entry);
}

bool FontFreeType::loadFontFace(const std::string& fontName, int fontSize)
{
    // Set before anything can fail, since the destructor finds the shared bytes by this name.
    _fontName = fontName;
    FontData& data = s_fontDataCache[fontName];
    FileReader::Kind kind = FileReader::Kind::Regular;
    // Only the first user reads the file. If that read fails, the font's destructor erases the
    // entry again, so a later attempt goes back to the file.
    if (++data.useCount == 1)
        data.bytes = FileUtils::getInstance()->readDataFromFile(fontName, &kind);
    if (data.bytes.isNull())
    {
        FileReader::logWhyNoBytes(kind, "FontFreeType: cannot read font file \"%s\"",
                                  fontName.c_str());
        return false;
    }

    FT_Library freeType = library();
    FT_Face face = nullptr;
    if (!freeType
        || FT_New_Memory_Face(freeType, data.bytes.getBytes(),
                              static_cast<FT_Long>(data.bytes.getSize()), 0, &face)
               != 0)
    {
        log("FontFreeType: \"%s\" is not a font FreeType can open", fontName.c_str());
        return false;
    }
    // FT_Get_Char_Index is given UTF-16 units as character codes, which only means something with
    // the Unicode map selected.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
    {
        log("FontFreeType: \"%s\" has no Unicode character map", fontName.c_str());
        FT_Done_Face(face);
        return false;
    }
    // FreeType sizes are in 1/64 point, and at 72 dpi a point is a pixel. Size 24 at a content
    // scale of 2 gives 24 * 64 * 2 = 3072, which is 48 pixels.
    const auto charSize = static_cast<FT_F26Dot6>(fontSize * 64.0f * contentScaleFactor());
    if (FT_Set_Char_Size(face, charSize, charSize, 72, 72) != 0)
    {
        log("FontFreeType: \"%s\" cannot be set to size %d", fontName.c_str(), fontSize);
        FT_Done_Face(face);
        return false;
    }
    // Stored only after every step has succeeded. The failures above close the local face
    // themselves, so _face and s_openFaces change together.
    _face = face;
    ++s_openFaces;
    return true;
}

int FontFreeType::getFontLineHeight() const
{
    // Metrics are in 1/64 pixel: 3712 >> 6 is 58 pixels. The face must be loaded, which holds for
    // any font that create returned.
    return static_cast<int>(_face->size->metrics.height >> 6);
}

int FontFreeType::getAscender() const
{
    return static_cast<int>(_face->size->metrics.ascender >> 6);
}

int FontFreeType::getKerning(char16_t first, char16_t second) const
{
    if (!_face)
        return 0;
    // The lambda runs only when the pair is not in the cache. Zeros from missing glyphs or a
    // failed query are kept as well.
    return _kernings.find(first, second, [&] {
        const FT_UInt firstIndex = FT_Get_Char_Index(_face, first);
        const FT_UInt secondIndex = FT_Get_Char_Index(_face, second);
        // Index 0 stands for a character the font lacks.
        if (!firstIndex || !secondIndex)
            return 0;
        FT_Vector kerning;
        if (FT_Get_Kerning(_face, firstIndex, secondIndex, FT_KERNING_DEFAULT, &kerning) != 0)
            return 0;
        // The shift keeps the sign: -128 in 1/64 pixel becomes -2, pulling the letters together.
        return static_cast<int>(kerning.x >> 6);
    });
}

std::unique_ptr<int[]> FontFreeType::getHorizontalKerning(const std::u16string& text,
                                                          int& count) const
{
    if (!_face)
        return nullptr;
    count = static_cast<int>(text.size());
    if (text.empty())
        return nullptr;
    std::unique_ptr<int[]> kernings(new int[text.size()]());
    if (FT_HAS_KERNING(_face))
    {
        // Starts at the second letter: "AVA" gives 0, the amount for AV, then the amount for VA.
        // Without a kerning table the array stays all zeros.
        for (size_t i = 1; i < text.size(); ++i)
            kernings[i] = getKerning(text[i - 1], text[i]);
    }
    return kernings;
}

unsigned char* FontFreeType::getGlyphBitmap(char16_t charCode, long& bitmapWidth,
                                            long& bitmapHeight, Rect& box, int& xAdvance)
{
    // Shared exit for a glyph that cannot be drawn: it clears size and advance, so that the letter
    // takes no room in a line.
    auto missing = [&]() -> unsigned char* {
        box.size.width = 0;
        box.size.height = 0;
        xAdvance = 0;
        return nullptr;
    };
    if (!_face)
        return missing();
    const FT_UInt glyphIndex = FT_Get_Char_Index(_face, charCode);
    if (!glyphIndex)
        return missing();
    // Rendering during the load gives an 8-bit coverage bitmap. Distance fields are scaled
    // afterwards, so their glyphs are loaded without hinting to one pixel grid.
    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT;
    if (_distanceFieldEnabled)
        flags |= FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(_face, glyphIndex, flags) != 0)
        return missing();

    const FT_GlyphSlot slot = _face->glyph;
    box.origin.x = static_cast<float>(slot->metrics.horiBearingX >> 6);
    // FreeType measures the bearing upwards from the baseline, the box downwards: a top 10 pixels
    // above the baseline gives y = -10.
    box.origin.y = static_cast<float>(-(slot->metrics.horiBearingY >> 6));
    box.size.width = static_cast<float>(slot->metrics.width >> 6);
    box.size.height = static_cast<float>(slot->metrics.height >> 6);
    xAdvance = static_cast<int>(slot->metrics.horiAdvance >> 6);
    bitmapWidth = slot->bitmap.width;
    bitmapHeight = slot->bitmap.rows;
    // This buffer belongs to the face's glyph slot and is overwritten by the next load on the
    // face; callers must not free it.
    if (_outlineSize <= 0.0f)
        return slot->bitmap.buffer;

    // The glyph's own bitmap goes away with the next glyph load, which the outline needs.
    const std::vector<unsigned char> glyph(slot->bitmap.buffer,
                                           slot->bitmap.buffer + bitmapWidth * bitmapHeight);
    long outlineWidth = 0;
    long outlineHeight = 0;
    unsigned char* outline = getGlyphBitmapWithOutline(charCode, outlineWidth, outlineHeight);
    if (!outline)
        return missing();

    // Large enough for both images in each direction, whichever is wider or taller.
    const long width = std::max(outlineWidth, bitmapWidth);
    const long height = std::max(outlineHeight, bitmapHeight);
    _outlinedGlyph.assign(static_cast<size_t>(width * height * 2), 0);
    auto place = [&](const unsigned char* source, long sourceWidth, long sourceHeight, int byte) {
        const long left = (width - sourceWidth) / 2;
        const long top = (height - sourceHeight) / 2;
        for (long row = 0; row < sourceHeight; ++row)
            for (long column = 0; column < sourceWidth; ++column)
                _outlinedGlyph[((top + row) * width + left + column) * 2 + byte] =
                    source[row * sourceWidth + column];
    };
    // Each image is centred in the combined one. For a 10 x 12 glyph in a 14 x 16 outline, left
    // and top are 2, so the glyph's first pixel lands at ((2 * 14) + 2) * 2 + 1 = byte 61. With an
    // odd difference the spare pixel falls on the right or bottom.
    place(outline, outlineWidth, outlineHeight, 0);
    place(glyph.data(), bitmapWidth, bitmapHeight, 1);
    // The outline came from new[] and has been copied, so it ends here.
    delete[] outline;

    box.size.width = static_cast<float>(width);
    box.size.height = static_cast<float>(height);
    // Room for the outline on both sides: an advance of 11 with a 2-pixel outline becomes 15.
    xAdvance = static_cast<int>(xAdvance + 2 * _outlineSize);
    bitmapWidth = width;
    bitmapHeight = height;
    return _outlinedGlyph.data();
}

// Strokes the glyph's vector outline and renders the outer shape as 8-bit coverage. Returns an
// array the caller must delete[], or null without an outline size, without a stroker, or for a
// glyph that has no vector outline. It loads the glyph anew, which replaces what the face's slot
// held.
unsigned char* FontFreeType::getGlyphBitmapWithOutline(char16_t charCode, long& width, long& rows)
{
    // A stroker lives for one glyph: the library does not free strokers when it shuts down, so
    // one kept by a font that outlives the shutdown would be lost.
    FT_Stroker stroker = nullptr;
    if (_outlineSize <= 0 || FT_Stroker_New(library(), &stroker) != 0)
        return nullptr;
    // Frees the stroker on every return below.
    const std::unique_ptr<FT_StrokerRec_, void (*)(FT_Stroker)> strokerOwner(stroker,
                                                                             FT_Stroker_Done);
    // The radius is in 1/64 pixel: an outline of 2 pixels gives 128.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(_outlineSize * 64), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    const FT_UInt glyphIndex = FT_Get_Char_Index(_face, charCode);
    // Embedded bitmaps are left out because only a vector outline can be stroked.
    if (FT_Load_Glyph(_face, glyphIndex, FT_LOAD_NO_BITMAP) != 0
        || _face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(_face->glyph, &glyph) != 0)
        return nullptr;
    // The flags ask for the outside border and for the source glyph to be destroyed on success.
    // The pointer then refers to the stroked glyph, so a single FT_Done_Glyph is enough.
    FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
    if (glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    {
        FT_Done_Glyph(glyph);
        return nullptr;
    }

    FT_Outline* outline = &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
    FT_BBox bounds;
    // The box is widened to whole pixels, which makes the shifts below exact: x from -70 to 700
    // becomes -128 to 704, and 832 >> 6 is 13 pixels.
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_GRIDFIT, &bounds);
    width = (bounds.xMax - bounds.xMin) >> 6;
    rows = (bounds.yMax - bounds.yMin) >> 6;

    auto* pixels = new unsigned char[static_cast<size_t>(width * rows)]();
    FT_Bitmap target;
    std::memset(&target, 0, sizeof(target));
    target.buffer = pixels;
    target.width = static_cast<unsigned>(width);
    target.rows = static_cast<unsigned>(rows);
    // Rows lie top to bottom with no padding, which is how getGlyphBitmap reads them.
    target.pitch = static_cast<int>(width);
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    target.num_grays = 256;

    FT_Raster_Params params;
    std::memset(&params, 0, sizeof(params));
    params.source = outline;
    params.target = &target;
    params.flags = FT_RASTER_FLAG_AA;
    // Moves the box's lower left corner to the origin; anything left of or below it would be cut
    // off by the bitmap.
    FT_Outline_Translate(outline, -bounds.xMin, -bounds.yMin);
    FT_Outline_Render(library(), outline, &params);

    // Only after rendering, since the outline pointer leads into this glyph.
    FT_Done_Glyph(glyph);
    return pixels;
}

void FontFreeType::copyRows(unsigned char* page, int bytesPerPixel, int x, int y,
                            const unsigned char* bitmap, long width, long height) const
{
    // The stride through the source stays the full row even when fewer columns are copied;
    // otherwise later rows would be sheared.
    const long rowBytes = width * bytesPerPixel;
    // On a page 512 pixels wide, a 20-pixel glyph at x = 500 keeps 12 columns.
    const long visibleWidth = std::min<long>(width, FontAtlas::CacheTextureWidth - x);
    const long visibleHeight = std::min<long>(height, FontAtlas::CacheTextureHeight - y);
    // A negative position drops the whole bitmap. A width of zero or less must stop here, because
    // memcpy would take a negative size as a huge one; a negative height just skips the loop.
    if (x < 0 || y < 0 || visibleWidth <= 0)
        return;
    for (long row = 0; row < visibleHeight; ++row)
    {
        unsigned char* target =
            page + ((y + row) * FontAtlas::CacheTextureWidth + x) * bytesPerPixel;
        std::memcpy(target, bitmap + row * rowBytes,
                    static_cast<size_t>(visibleWidth * bytesPerPixel));
    }
}

void FontFreeType::renderGlyphAt(unsigned char* page, int x, int y, const unsigned char* bitmap,
                                 long bitmapWidth, long bitmapHeight)
{
    if (_distanceFieldEnabled)
    {
        // The field has a margin of DistanceMapSpread on every side: a 20 x 24 bitmap becomes 26 x
        // 30. The position given is the corner of that larger image, so the atlas has to leave
        // room for it.
        const std::vector<unsigned char> field = DistanceField::buildDistanceField(
            bitmap, static_cast<int>(bitmapWidth), static_cast<int>(bitmapHeight));
        copyRows(page, 1, x, y, field.data(), bitmapWidth + 2 * DistanceMapSpread,
                 bitmapHeight + 2 * DistanceMapSpread);
    }
    else if (_outlineSize > 0.0f)
    {
        // Outlined fonts use two bytes a pixel, so the page passed in must be laid out that way
        // too.
        copyRows(page, 2, x, y, bitmap, bitmapWidth, bitmapHeight);
    }
    else
    {
        copyRows(page, 1, x, y, bitmap, bitmapWidth, bitmapHeight);
    }
}

// Meant to be called once for a font from create: it gives up the caller's reference, and
// afterwards the font lives as long as its atlas.
FontAtlas* FontFreeType::createFontAtlas()
{
    auto* atlas = new FontAtlas(*this);
    const char* glyphs = getGlyphCharacters();
    // A dynamic collection puts no letters in up front. Nor does text that is not valid UTF-8: the
    // atlas is then returned without letters.
    if (getGlyphCollection() != GlyphCollection::DYNAMIC && glyphs)
    {
        std::u16string units;
        if (StringUtils::UTF8ToUTF16(glyphs, units))
            atlas->addLettersToAtlas(units);
    }
    // The atlas keeps the font alive from here on.
    release();
    return atlas;
}

} // namespace kite
