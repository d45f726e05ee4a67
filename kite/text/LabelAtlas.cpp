/*
 * Draws a text from a grid of equal cells in one image, one quad per byte of the string. The init
 * overloads lead into each other: a plist names an image and its cell size, the image is loaded as
 * a texture, and the texture sets up the atlas before the text is stored. Storing a text makes
 * room for its quads and then writes their positions, texture coordinates and colours; a later
 * colour change rewrites only the colours.
 */
#include "kite/text/LabelAtlas.h"

#include "kite/platform/FileUtils.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/NodeServices.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/StringUtils.h"

#include "kite/platform/WindowMetrics.h"
#include <algorithm>

namespace kite {

namespace {

// An absent key reads as 0, so a plist without "firstChar" maps byte 0 to the first cell.
int intOf(const ValueMap& map, const char* key)
{
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second.asInt();
}

} // namespace

LabelAtlas* LabelAtlas::create()
{
    auto* label = new LabelAtlas();
    label->autorelease();
    return label;
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startCharMap)
{
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap))
    {
        // The label is not in the autorelease pool yet, so it must be deleted directly here.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

// The result of the init is not checked, so the caller gets a label even when the plist could not
// be read.
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& fntFile)
{
    auto* label = new LabelAtlas();
    label->initWithString(text, fntFile);
    label->autorelease();
    return label;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startCharMap)
{
    Texture2D* texture = NodeServices::get().textureCache->addImage(charMapFile);
    // The texture cache reports an image it cannot read.
    if (texture == nullptr)
        return false;
    return initWithString(text, texture, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int itemWidth,
                                int itemHeight, int startCharMap)
{
    if (!initWithTexture(texture, itemWidth, itemHeight, static_cast<int>(text.size())))
        return false;
    // Must be set before setString, which works out each byte's cell from it.
    _mapStartChar = startCharMap;
    setString(text);
    return true;
}

// Returns true on every path; without a readable plist it ends before the text is stored.
bool LabelAtlas::initWithString(const std::string& text, const std::string& fntFile)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fntFile);
    const size_t slash = path.rfind('/');
    const std::string directory = (slash == std::string::npos ? path : path.substr(0, slash)) + "/";
    FileReader::Kind kind = FileReader::Kind::Missing;
    const ValueMap dict = files->readValueMapFromFile(path, &kind);
    // A refused or broken plist has its line already; without one there is no image to name.
    if (kind == FileReader::Kind::Missing)
        log("LabelAtlas: cannot read the character map \"%s\": no such file", fntFile.c_str());
    if (kind != FileReader::Kind::Regular)
        return true;
    const auto textureName = dict.find("textureFilename");
    const std::string textureFile =
        directory + (textureName == dict.end() ? std::string() : textureName->second.asString());
    const float scale = WindowMetrics::ofWindow().contentScale;
    // The plist gives cell sizes in pixels and the label keeps points: 64 pixels at a content
    // scale of 2 become 32.
    const auto width = static_cast<unsigned int>(intOf(dict, "itemWidth") / scale);
    const auto height = static_cast<unsigned int>(intOf(dict, "itemHeight") / scale);
    initWithString(text, textureFile, static_cast<int>(width), static_cast<int>(height),
                   intOf(dict, "firstChar"));
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    const auto length = static_cast<ssize_t>(text.size());
    // Room is made before anything is stored, so a failed resize leaves the old text and its quads
    // as they were. Without an atlas the text is only remembered.
    if (_textureAtlas != nullptr && length > _textureAtlas->getCapacity()
        && !_textureAtlas->resizeCapacity(length))
    {
        kite::log("LabelAtlas: a text of %zu bytes is more than an atlas holds; kept '%s'",
                  text.size(), _string.c_str());
        return;
    }
    _string = text;
    if (_textureAtlas == nullptr)
        return;
    updateAtlasValues();
    setContentSize(Size(static_cast<float>(length * _itemWidth), static_cast<float>(_itemHeight)));
    // The atlas's quad total is never lowered here, so after a shorter text this count is what
    // leaves out the old quads at the end.
    _quadsToDraw = length;
}

void LabelAtlas::updateAtlasValues()
{
    if (_itemsPerRow == 0 || _textureAtlas == nullptr || _textureAtlas->getTexture() == nullptr)
        return;
    // Cell sizes go back to pixels to match the texture's pixel size, unless the content scale is
    // to be ignored.
    const float scale = _ignoreContentScaleFactor ? 1.0f : WindowMetrics::ofWindow().contentScale;
    const float itemPixelsWide = _itemWidth * scale;
    const float itemPixelsHigh = _itemHeight * scale;
    Texture2D* texture = _textureAtlas->getTexture();
    const auto textureWide = static_cast<float>(texture->getPixelsWide());
    const auto textureHigh = static_cast<float>(texture->getPixelsHigh());
    const Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    const auto length = static_cast<ssize_t>(_string.size());
    for (ssize_t i = 0; i < length; ++i)
    {
        // With '0' (48) as the start, '3' (51) gives cell 3. The mask wraps bytes below the start:
        // 10 - 48 = -38 becomes 218, so the cell is never negative.
        const int cell = (static_cast<unsigned char>(_string[i]) - _mapStartChar) & 0xff;
        // The remainder is the column and the quotient the row: with 10 cells per row, cell 13 is
        // column 3 of row 1. Cells 32 pixels wide in a 320 pixel texture then span 0.3 to 0.4.
        const float left = (cell % _itemsPerRow) * itemPixelsWide / textureWide;
        const float right = left + itemPixelsWide / textureWide;
        const float top = (cell / _itemsPerRow) * itemPixelsHigh / textureHigh;
        const float bottom = top + itemPixelsHigh / textureHigh;
        const auto x0 = static_cast<float>(i * _itemWidth);
        const auto x1 = static_cast<float>((i + 1) * _itemWidth);
        const auto y1 = static_cast<float>(_itemHeight);
        V3F_C4B_T2F_Quad& quad = quads[i];
        // Texture rows count downwards while y grows upwards, so the upper corners take the
        // smaller v.
        quad.tl = {Vec3(x0, y1, 0), color, Tex2F(left, top)};
        quad.tr = {Vec3(x1, y1, 0), color, Tex2F(right, top)};
        quad.bl = {Vec3(x0, 0, 0), color, Tex2F(left, bottom)};
        quad.br = {Vec3(x1, 0, 0), color, Tex2F(right, bottom)};
    }
    if (length > 0)
    {
        _textureAtlas->setDirty(true);
        if (length > _textureAtlas->getTotalQuads())
            _textureAtlas->increaseTotalQuadsWith(length - _textureAtlas->getTotalQuads());
    }
}

void LabelAtlas::updateColor()
{
    if (_textureAtlas == nullptr)
        return;
    const Color4B color = vertexColor(_displayedColor, _displayedOpacity, _opacityModifyRGB);
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    // The text can be longer than the quads written so far, since updateAtlasValues may return
    // early; the smaller count keeps the loop on quads in use.
    const auto length =
        std::min(static_cast<ssize_t>(_string.size()), _textureAtlas->getTotalQuads());
    for (ssize_t i = 0; i < length; ++i)
    {
        quads[i].tl.colors = quads[i].tr.colors = quads[i].bl.colors = quads[i].br.colors = color;
        _textureAtlas->updateQuad(quads[i], i);
    }
}

std::string LabelAtlas::getDescription() const
{
    return StringUtils::format("<LabelAtlas | Tag = %d, Label = '%s'>", _tag, _string.c_str());
}

} // namespace kite
