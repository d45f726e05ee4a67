/*
 * Holds a font's letter definitions and page textures, and for a TrueType font renders missing
 * glyphs on demand. Letters are drawn left to right, row by row, into one memory buffer that
 * mirrors the current page; only touched rows are uploaded, and a full page is uploaded before the
 * buffer is cleared for the next. The pen position persists between calls, so later texts continue
 * where earlier ones stopped. Other fonts get no page here and must have letters and textures
 * added from outside.
 */
#include "kite/text/FontAtlas.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/render/Texture2D.h"
#include "kite/events/EventDispatcher.h"
#include "kite/scene/NodeServices.h"
#include "kite/text/FontFreeType.h"

#include <algorithm>

namespace kite {

const char* const FontAtlas::CMD_PURGE_FONTATLAS = "__kt_PURGE_FONTATLAS";
const char* const FontAtlas::CMD_RESET_FONTATLAS = "__kt_RESET_FONTATLAS";

namespace {

const size_t kPagePixels = FontAtlas::CacheTextureWidth * FontAtlas::CacheTextureHeight;

} // namespace

FontAtlas::FontAtlas(Font& font)
    : _font(&font)
{
    _font->retain();
    _fontFreeType = dynamic_cast<FontFreeType*>(&font);
    if (!_fontFreeType)
        return;

    _commonLineHeight = static_cast<float>(_fontFreeType->getFontLineHeight());
    _fontAscender = _fontFreeType->getAscender();
    if (_fontFreeType->isDistanceFieldEnabled())
        _letterPadding = 2.0f * FontFreeType::DistanceMapSpread;
    // One byte per pixel, doubled for outlined fonts. makePage and uploadRows later read the
    // format back from the buffer's size, so it must not change afterwards.
    size_t pageBytes = kPagePixels;
    const float outline = _fontFreeType->getOutlineSize();
    if (outline > 0.0f)
    {
        _commonLineHeight += 2.0f * outline;
        pageBytes *= 2;
    }
    _currentPageData.assign(pageBytes, 0);
    Texture2D* page = makePage();
    addTexture(page, 0);
    // addTexture took its own reference, so dropping the creation reference leaves the map as
    // owner.
    page->release();
}

FontAtlas::~FontAtlas()
{
    _font->release();
    releaseTextures();
}

Texture2D* FontAtlas::makePage() const
{
    const bool outlined = _currentPageData.size() > kPagePixels;
    auto* texture = new Texture2D();
    texture->initWithData(_currentPageData.data(), static_cast<ssize_t>(_currentPageData.size()),
                          outlined ? Texture2D::PixelFormat::AI88 : Texture2D::PixelFormat::A8,
                          CacheTextureWidth, CacheTextureHeight,
                          Size(CacheTextureWidth, CacheTextureHeight));
    texture->setAntiAliasTexParameters();
    return texture;
}

void FontAtlas::uploadRows(int startY, int height) const
{
    // The last row may reach past the page: startY 480 with height 40 uploads just 32 rows.
    height = std::min(height, CacheTextureHeight - startY);
    if (height <= 0)
        return;
    const size_t bytesPerPixel = _currentPageData.size() / kPagePixels;
    const size_t offset = static_cast<size_t>(startY) * CacheTextureWidth * bytesPerPixel;
    getTexture(_currentPage)
        ->updateWithData(_currentPageData.data() + offset, 0, startY, CacheTextureWidth, height);
}

void FontAtlas::addLetterDefinition(const LetterDefinition& definition)
{
    _letterDefinitions[definition.charCode] = definition;
}

bool FontAtlas::getLetterDefinition(char16_t charCode, LetterDefinition& definition) const
{
    auto found = _letterDefinitions.find(charCode);
    if (found == _letterDefinitions.end())
    {
        definition.valid = false;
        return false;
    }
    definition = found->second;
    return true;
}

bool FontAtlas::addLettersToAtlas(const std::u16string& text)
{
    if (!_fontFreeType)
        return false;

    const float halfPadding = _letterPadding / 2.0f;
    const float scale = WindowMetrics::ofWindow().contentScale;
    const int bottomHeight = static_cast<int>(_commonLineHeight - _fontAscender);
    // First pixel row this call may touch; rows above it are already in the texture.
    float startY = _currentPageOrigY;
    bool added = false;

    for (char16_t charCode : text)
    {
        // Also skips repeats within the text, since each letter is defined before the next is
        // looked up.
        if (_letterDefinitions.count(charCode))
            continue;
        long bitmapWidth = 0;
        long bitmapHeight = 0;
        Rect box;
        int advance = 0;
        unsigned char* bitmap =
            _fontFreeType->getGlyphBitmap(charCode, bitmapWidth, bitmapHeight, box, advance);

        LetterDefinition letter;
        letter.charCode = charCode;
        letter.xAdvance = advance;
        if (bitmap)
        {
            letter.valid = true;
            letter.width = box.size.width + _letterPadding;
            letter.height = box.size.height + _letterPadding;
            letter.offsetX = box.origin.x + halfPadding;
            letter.offsetY = _fontAscender + box.origin.y - halfPadding;
            letter.bottomClearance =
                static_cast<int>(bottomHeight - (halfPadding + letter.height + box.origin.y));

            // The row is full: at x 500 a letter 20 wide would end at 520, so it starts the next
            // row.
            if (_currentPageOrigX + letter.width > CacheTextureWidth)
            {
                _currentPageOrigY += _commonLineHeight;
                _currentPageOrigX = 0;
                // With a line height of 40, a row at 440 still fits, while one at 480 would end at
                // 520 and opens a new page.
                if (_currentPageOrigY + _commonLineHeight >= CacheTextureHeight)
                {
                    // Must run before the buffer is cleared and _currentPage moves on, because
                    // uploadRows sends this buffer to the current page.
                    uploadRows(static_cast<int>(startY),
                               CacheTextureHeight - static_cast<int>(startY));
                    _currentPageOrigY = 0;
                    std::fill(_currentPageData.begin(), _currentPageData.end(), 0);
                    ++_currentPage;
                    Texture2D* page = makePage();
                    addTexture(page, _currentPage);
                    page->release();
                    startY = 0;
                }
            }
            _fontFreeType->renderGlyphAt(
                _currentPageData.data(), static_cast<int>(_currentPageOrigX),
                static_cast<int>(_currentPageOrigY), bitmap, bitmapWidth, bitmapHeight);
            // The page position is converted from pixels to points: x 100 at scale 2 gives u = 50.
            // The offsets and the advance are not divided.
            letter.u = _currentPageOrigX / scale;
            letter.v = _currentPageOrigY / scale;
            letter.textureId = _currentPage;
            // Leaves a one-pixel gap between letters. The pen moves in pixels, so this must come
            // before the width is divided by the scale.
            _currentPageOrigX += letter.width + 1;
            letter.width /= scale;
            letter.height /= scale;
        }
        else
        {
            // A glyph without a bitmap, such as a space, is valid through its advance alone. With
            // no advance it is stored as not valid, which keeps later texts from requesting it
            // again.
            letter.valid = advance != 0;
            _currentPageOrigX += 1;
        }
        addLetterDefinition(letter);
        added = true;
    }

    // Covers everything from the first touched row to the bottom of the row being filled.
    if (added)
        uploadRows(static_cast<int>(startY),
                   static_cast<int>(_currentPageOrigY - startY + _commonLineHeight));
    return true;
}

void FontAtlas::addTexture(Texture2D* texture, int slot)
{
    // Retained before the old texture is released, so storing the same texture in its slot again
    // cannot destroy it.
    texture->retain();
    auto previous = _atlasTextures.find(slot);
    if (previous != _atlasTextures.end())
        previous->second->release();
    _atlasTextures[slot] = texture;
}

Texture2D* FontAtlas::getTexture(int slot) const
{
    auto found = _atlasTextures.find(slot);
    return found == _atlasTextures.end() ? nullptr : found->second;
}

void FontAtlas::purgeTextures()
{
    // With a single page there is nothing to gain from a rebuild.
    if (!_fontFreeType || _atlasTextures.size() <= 1)
        return;
    // The labels' listeners may give the atlas back while the events run.
    retain();
    EventDispatcher* dispatcher = NodeServices::get().eventDispatcher;
    dispatcher->dispatchCustomEvent(CMD_PURGE_FONTATLAS, this);
    dispatcher->dispatchCustomEvent(CMD_RESET_FONTATLAS, this);
    // This may be the last reference, so no member may be touched after it.
    release();
}

void FontAtlas::releaseTextures()
{
    for (auto& page : _atlasTextures)
        page.second->release();
    _atlasTextures.clear();
}

} // namespace kite
