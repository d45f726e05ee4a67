/*
 * Builds a font and its complete atlas from a cached .fnt configuration and one page image. create
 * refuses a configuration whose image is unnamed or cannot be loaded, and createFontAtlas later
 * asks the texture cache for the same image again. The font retains the configuration for its
 * whole life, since kerning and letters are read from it on demand.
 */
#include "kite/text/FontFNT.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"
#include "kite/text/BMFontConfiguration.h"
#include "kite/text/BMFontConfigurationCache.h"
#include "kite/text/FontAtlas.h"

namespace kite {

FontFNT* FontFNT::create(const std::string& fntFilePath, const Vec2& imageOffset)
{
    BMFontConfiguration* configuration = BMFontConfigurationCache::get(fntFilePath);
    if (!configuration)
        return nullptr;
    // Checked before the texture cache is asked, so that the log names the .fnt file.
    if (configuration->getAtlasName().empty())
    {
        log("FontFNT: \"%s\" names no page image", fntFilePath.c_str());
        return nullptr;
    }
    // An image that cannot be loaded has the texture cache's line.
    if (!NodeServices::get().textureCache->addImage(configuration->getAtlasName()))
        return nullptr;
    const float scale = WindowMetrics::ofWindow().contentScale;
    // The offset comes in pixels, while letter positions in the atlas are in points.
    auto* font = new FontFNT(configuration, Vec2(imageOffset.x / scale, imageOffset.y / scale));
    font->autorelease();
    return font;
}

FontFNT::FontFNT(BMFontConfiguration* configuration, const Vec2& imageOffset)
    : _configuration(configuration)
    , _imageOffset(imageOffset)
{
    _configuration->retain();
}

FontFNT::~FontFNT()
{
    _configuration->release();
}

int FontFNT::getKerning(char16_t first, char16_t second) const
{
    const auto& kernings = _configuration->getKerningDictionary();
    // The key packs the pair as the dictionary stores it, first letter in the high 16 bits: "AV"
    // is 0x0041 and 0x0056, so 0x00410056. Swapped letters make a different key.
    auto found = kernings.find((static_cast<unsigned>(first) << 16) | (second & 0xFFFFu));
    return found == kernings.end() ? 0 : found->second;
}

std::unique_ptr<int[]> FontFNT::getHorizontalKerning(const std::u16string& text, int& count) const
{
    count = static_cast<int>(text.size());
    if (text.empty())
        return nullptr;
    std::unique_ptr<int[]> kernings(new int[text.size()]());
    // The last letter has no follower and keeps its zero: "AVA" gives the amount for AV, the
    // amount for VA, then 0.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        kernings[i] = getKerning(text[i], text[i + 1]);
    return kernings;
}

FontAtlas* FontFNT::createFontAtlas()
{
    auto* atlas = new FontAtlas(*this);
    const auto& characters = _configuration->getFontDefDictionary();
    const std::set<unsigned int>* characterSet = _configuration->getCharacterSet();
    if (characters.empty() || !characterSet || characterSet->empty()
        || _configuration->getCommonHeight() == 0)
    {
        log("FontFNT: \"%s\" has no characters or no line height",
            _configuration->getAtlasName().c_str());
        // The atlas is not handed out on failure, so its one reference is dropped here.
        atlas->release();
        return nullptr;
    }
    atlas->setCommonLineHeight(static_cast<float>(_configuration->getCommonHeight()));

    const float scale = WindowMetrics::ofWindow().contentScale;
    for (const BMFontCharacter& character : characters)
    {
        LetterDefinition letter;
        letter.charCode = static_cast<char16_t>(character.charId);
        // Texture positions and sizes become points, while offsets and advance below stay in the
        // units of the .fnt. At a content scale of 2, a letter at x = 64 with an image offset of
        // 10 pixels gets u = 32 + 5 = 37.
        letter.u = character.rect.origin.x / scale + _imageOffset.x;
        letter.v = character.rect.origin.y / scale + _imageOffset.y;
        letter.width = character.rect.size.width / scale;
        letter.height = character.rect.size.height / scale;
        letter.offsetX = character.xOffset;
        letter.offsetY = character.yOffset;
        letter.xAdvance = character.xAdvance;
        letter.textureId = 0;
        letter.valid = true;
        atlas->addLetterDefinition(letter);
    }

    // An image that cannot be loaded has the texture cache's line.
    Texture2D* image = NodeServices::get().textureCache->addImage(_configuration->getAtlasName());
    if (!image)
    {
        atlas->release();
        return nullptr;
    }
    // Letters were all given textureId 0, so the image must go in as page 0.
    atlas->addTexture(image, 0);
    return atlas;
}

} // namespace kite
