#pragma once

#include "kite/text/Font.h"

#include <string>

namespace kite {

class Texture2D;

// A character map: an image cut into equal cells, one character per cell, row by row from a start
// character in code order.
class FontCharMap : public Font
{
public:
    // From a plist with "textureFilename", "itemWidth", "itemHeight" (pixels) and "firstChar".
    static FontCharMap* create(const std::string& plistFile);
    // From an image file; the cell size is in points.
    static FontCharMap* create(const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startCharMap);
    // From a texture the caller keeps alive.
    static FontCharMap* create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    // Null, with a logged reason, for a font without texture or with an empty cell size.
    FontAtlas* createFontAtlas() override;
    // All zeros: cells are not kerned.
    std::unique_ptr<int[]> getHorizontalKerning(const std::u16string& text,
                                                int& count) const override;

private:
    FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    // Not retained: the texture cache or the caller keeps it.
    Texture2D* _texture;
    int _mapStartChar;
    int _itemWidth;
    int _itemHeight;
};

} // namespace kite
