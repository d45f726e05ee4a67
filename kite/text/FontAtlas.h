#pragma once

#include "kite/runtime/Ref.h"

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace kite {

class Font;
class FontFreeType;
class Texture2D;

// One letter of an atlas, copied by value.
struct LetterDefinition
{
    char16_t charCode = 0;
    // Top-left corner and size of the letter's rectangle in its page, in points.
    float u = 0.0f;
    float v = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Where the rectangle sits relative to the pen and the line top.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int textureId = 0;
    // The letter can be laid out: it has a rectangle, or at least an advance.
    bool valid = false;
    int xAdvance = 0;
    // Pixels between the bottom of the letter's box and the bottom of the line; negative when
    // the letter reaches below it.
    int bottomClearance = 0;
};

// The letters of one font and the page textures they live in. Bitmap-font and character-map
// atlases are complete when built; a TrueType atlas renders glyphs into 512 x 512 pages as texts
// need them.
class FontAtlas : public Ref
{
public:
    static constexpr int CacheTextureWidth = 512;
    static constexpr int CacheTextureHeight = 512;
    // Custom events that make the labels of a multi-page TrueType atlas drop it and rebuild.
    static const char* const CMD_PURGE_FONTATLAS;
    static const char* const CMD_RESET_FONTATLAS;

    explicit FontAtlas(Font& font);
    ~FontAtlas() override;

    void addLetterDefinition(const LetterDefinition& definition);
    // False, with the output marked not valid (its other fields untouched), for an absent letter.
    bool getLetterDefinition(char16_t charCode, LetterDefinition& definition) const;

    // Renders every unit of the text that has no letter yet; false when the font is not TrueType.
    bool addLettersToAtlas(const std::u16string& text);

    void addTexture(Texture2D* texture, int slot);
    Texture2D* getTexture(int slot) const;
    const std::unordered_map<ssize_t, Texture2D*>& getTextures() const { return _atlasTextures; }

    float getCommonLineHeight() const { return _commonLineHeight; }
    void setCommonLineHeight(float height) { _commonLineHeight = height; }
    Font* getFont() const { return _font; }

    // Asks the labels of a multi-page TrueType atlas to drop it and rebuild from one page.
    void purgeTextures();
    void releaseTextures();

private:
    Texture2D* makePage() const;
    void uploadRows(int startY, int height) const;

    std::unordered_map<ssize_t, Texture2D*> _atlasTextures;
    std::unordered_map<char16_t, LetterDefinition> _letterDefinitions;
    float _commonLineHeight = 0.0f;
    Font* _font;
    // The TrueType font when the atlas renders glyphs, else null.
    FontFreeType* _fontFreeType = nullptr;

    // The page being filled (TrueType atlases).
    int _currentPage = 0;
    std::vector<unsigned char> _currentPageData;
    float _currentPageOrigX = 0.0f;
    float _currentPageOrigY = 0.0f;
    float _letterPadding = 0.0f;
    int _fontAscender = 0;
};

} // namespace kite
