/*
 * Turns an image of equal cells into a font atlas, giving each cell the next character code. The
 * plist and image-file ways in end in the create that takes a texture, which builds an
 * autoreleased font without checking the cell size. createFontAtlas does that check later, so a
 * bad size shows up there and not at creation. Cell sizes are in points throughout, and the
 * window's content scale converts to and from pixels.
 */
#include "kite/text/FontCharMap.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"
#include "kite/text/FontAtlas.h"

namespace kite {

FontCharMap* FontCharMap::create(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plistFile);
    // The image name in the plist is relative to the plist's own folder: "fonts/digits.plist"
    // gives "fonts/", and the texture name is appended to that.
    const size_t slash = fullPath.find_last_of('/');
    const std::string folder =
        (slash == std::string::npos ? fullPath : fullPath.substr(0, slash)) + "/";

    FileReader::Kind kind = FileReader::Kind::Missing;
    ValueMap dictionary = files->readValueMapFromFile(fullPath, &kind);
    if (dictionary.empty())
    {
        // Without its plist there is no texture name to load: one line, not a read of the folder.
        // A refused or broken plist has its line already.
        if (const char* why = FileUtils::whyNoDictionary(kind))
            log("FontCharMap: cannot read the character map \"%s\": %s", plistFile.c_str(), why);
        return nullptr;
    }
    const float scale = WindowMetrics::ofWindow().contentScale;
    const std::string imagePath = folder + dictionary["textureFilename"].asString();
    // Pixels to points, with the fraction cut off: 32 pixels at a content scale of 2 give 16
    // points, and so do 33.
    const int itemWidth = static_cast<int>(dictionary["itemWidth"].asInt() / scale);
    const int itemHeight = static_cast<int>(dictionary["itemHeight"].asInt() / scale);
    const int startChar = dictionary["firstChar"].asInt();

    Texture2D* texture = NodeServices::get().textureCache->addImage(imagePath);
    return texture ? create(texture, itemWidth, itemHeight, startChar) : nullptr;
}

FontCharMap* FontCharMap::create(const std::string& charMapFile, int itemWidth, int itemHeight,
                                 int startCharMap)
{
    Texture2D* texture = NodeServices::get().textureCache->addImage(charMapFile);
    return texture ? create(texture, itemWidth, itemHeight, startCharMap) : nullptr;
}

FontCharMap* FontCharMap::create(Texture2D* texture, int itemWidth, int itemHeight,
                                 int startCharMap)
{
    auto* font = new FontCharMap(texture, itemWidth, itemHeight, startCharMap);
    // The caller owns no reference; whoever keeps the font must retain it.
    font->autorelease();
    return font;
}

FontCharMap::FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
    : _texture(texture)
    , _mapStartChar(startCharMap)
    , _itemWidth(itemWidth)
    , _itemHeight(itemHeight)
{
}

std::unique_ptr<int[]> FontCharMap::getHorizontalKerning(const std::u16string& text,
                                                         int& count) const
{
    count = static_cast<int>(text.size());
    if (text.empty())
        return nullptr;
    // The trailing parentheses zero the array; without them its values would be indeterminate.
    return std::unique_ptr<int[]>(new int[text.size()]());
}

FontAtlas* FontCharMap::createFontAtlas()
{
    // Also keeps the divisions for rows and columns below from dividing by zero.
    if (!_texture || _itemWidth <= 0 || _itemHeight <= 0)
    {
        log("FontCharMap: a character map needs a texture and a cell size, not %d x %d", _itemWidth,
            _itemHeight);
        return nullptr;
    }
    auto* atlas = new FontAtlas(*this);
    const Size size = _texture->getContentSize();
    // Only whole cells count: a strip at the right or bottom edge narrower than a cell is ignored.
    const int rows = static_cast<int>(size.height / _itemHeight);
    const int columns = static_cast<int>(size.width / _itemWidth);
    // Cells are in points, like the texture's content size they cut; the layout's line height
    // and advances are in pixels.
    const float scale = WindowMetrics::ofWindow().contentScale;
    atlas->setCommonLineHeight(_itemHeight * scale);

    LetterDefinition letter;
    letter.width = static_cast<float>(_itemWidth);
    letter.height = static_cast<float>(_itemHeight);
    letter.valid = true;
    // A 16-point cell at a content scale of 2 advances the pen by 32 pixels.
    letter.xAdvance = static_cast<int>(_itemWidth * scale);
    // The code runs on from row to row. A 256 x 128 point texture with 16 x 32 cells has 16
    // columns and 4 rows; starting at 32, row 1 column 2 gets code 32 + 16 + 2 = 50, at u = 32 and
    // v = 32.
    int charCode = _mapStartChar;
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            letter.charCode = static_cast<char16_t>(charCode);
            letter.u = static_cast<float>(_itemWidth * column);
            letter.v = static_cast<float>(_itemHeight * row);
            atlas->addLetterDefinition(letter);
            ++charCode;
        }
    }
    atlas->addTexture(_texture, 0);
    return atlas;
}

} // namespace kite
