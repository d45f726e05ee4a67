/*
 * Supplies the characters a font offers up front, either one of two fixed sets or a text set by
 * the caller. A stored custom text takes precedence over the collection value, so
 * setGlyphCollection clears it before every change.
 */
#include "kite/text/Font.h"

#include "kite/runtime/StringUtils.h"

namespace kite {

namespace {

std::string utf8Of(const std::u16string& units)
{
    std::string text;
    StringUtils::UTF16ToUTF8(units, text);
    return text;
}

std::u16string codeRange(char16_t first, char16_t last)
{
    std::u16string units;
    // Both ends are included; last must stay below 0xFFFF, or unit would wrap to 0 and the loop
    // would never end.
    for (char16_t unit = first; unit <= last; ++unit)
        units += unit;
    return units;
}

} // namespace

const std::string& Font::neheGlyphs()
{
    static const std::string glyphs = utf8Of(codeRange(u'!', u'~') + u' ');
    return glyphs;
}

const std::string& Font::asciiGlyphs()
{
    // The double quote leads, ahead of "!": the order labels have always received.
    static const std::string glyphs =
        utf8Of(u"\"!" + codeRange(u'#', u'~') + codeRange(0x00A1, 0x00FE) + u' ');
    return glyphs;
}

const char* Font::getGlyphCharacters() const
{
    // The pointer belongs to this font and is valid only until the next setGlyphCollection.
    if (_customGlyphs)
        return _customGlyphs->c_str();
    switch (_glyphCollection)
    {
    case GlyphCollection::NEHE:
        return neheGlyphs().c_str();
    case GlyphCollection::ASCII:
        return asciiGlyphs().c_str();
    default:
        return nullptr;
    }
}

void Font::setGlyphCollection(GlyphCollection glyphs, const char* customGlyphs)
{
    _customGlyphs.reset();
    const bool fixedSet = glyphs == GlyphCollection::NEHE || glyphs == GlyphCollection::ASCII;
    if (!fixedSet && customGlyphs)
        _customGlyphs = std::string(customGlyphs);
    _glyphCollection = glyphs;
}

} // namespace kite
