#pragma once

#include "kite/runtime/Vec2.h"
#include "kite/text/Font.h"

#include <string>

namespace kite {

class BMFontConfiguration;

// A bitmap font: a parsed .fnt description and its one image, turned into a complete atlas.
class FontFNT : public Font
{
public:
    // An autoreleased font, or null when the .fnt cannot be parsed or its image cannot be
    // loaded. The image offset is in pixels.
    static FontFNT* create(const std::string& fntFilePath, const Vec2& imageOffset = Vec2::ZERO);

    ~FontFNT() override;

    FontAtlas* createFontAtlas() override;
    // The kerning of a pair is stored on its first letter.
    std::unique_ptr<int[]> getHorizontalKerning(const std::u16string& text,
                                                int& count) const override;
    // The amount stored for the pair, or 0.
    int getKerning(char16_t first, char16_t second) const;

private:
    FontFNT(BMFontConfiguration* configuration, const Vec2& imageOffset);

    BMFontConfiguration* _configuration;
    // In points.
    Vec2 _imageOffset;
};

} // namespace kite
