/*
 * Gives a font's advances, kerning and heights in whole pixels, as expected values that do not
 * pass through the engine. The constructor opens the face and fixes its size, on which the later
 * queries depend.
 */
#pragma once

#include "tests/support/SystemFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kite::test {

// DejaVu Sans read straight through FreeType, the way the engine's fonts must see it.
class ReferenceFace
{
public:
    explicit ReferenceFace(int pixelSize)
    {
        FT_Init_FreeType(&_library);
        FT_New_Face(_library, kDejaVuSans, 0, &_face);
        // Sizes are in 64ths of a point; at 72 dpi a point is a pixel, so 20 becomes 1280, and >>
        // 6 turns results back into pixels.
        FT_Set_Char_Size(_face, pixelSize * 64, pixelSize * 64, 72, 72);
    }
    ~ReferenceFace()
    {
        // The face belongs to the library, so it goes first.
        FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    // A copy would free the same handles twice.
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    int advance(char16_t c) const
    {
        FT_Load_Glyph(_face, FT_Get_Char_Index(_face, c), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT);
        return static_cast<int>(_face->glyph->metrics.horiAdvance >> 6);
    }
    int kerning(char16_t first, char16_t second) const
    {
        FT_Vector kerning{};
        FT_Get_Kerning(_face, FT_Get_Char_Index(_face, first), FT_Get_Char_Index(_face, second),
                       FT_KERNING_DEFAULT, &kerning);
        return static_cast<int>(kerning.x >> 6);
    }
    int lineHeight() const { return static_cast<int>(_face->size->metrics.height >> 6); }
    int ascender() const { return static_cast<int>(_face->size->metrics.ascender >> 6); }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

} // namespace kite::test
