#pragma once

#include "kite/runtime/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace kite {

class FontAtlas;

// The characters a font offers before any text asks for them.
enum class GlyphCollection
{
    DYNAMIC = 0, // none: letters are added as texts need them
    NEHE = 1, // printable ASCII and a space
    ASCII = 2, // printable ASCII, Latin-1 letters and signs, and a space
    CUSTOM = 3, // the caller's own text
};

// A font labels draw with: it knows its characters, builds its own atlas and kerns texts.
class Font : public Ref
{
public:
    // A new atlas with one reference for the caller, or null.
    virtual FontAtlas* createFontAtlas() = 0;
    // One entry per UTF-16 unit of the text (count receives the number); null for an empty text.
    // Each font says which entry of a pair carries the pair's kerning.
    virtual std::unique_ptr<int[]> getHorizontalKerning(const std::u16string& text,
                                                        int& count) const = 0;
    // UTF-8 text of the characters the glyph collection offers, or null for none.
    virtual const char* getGlyphCharacters() const;
    // Height of one text line in pixels; 0 for fonts without one of their own.
    virtual int getFontLineHeight() const { return 0; }

    // The custom text is copied (a null one leaves none); NEHE and ASCII never keep one.
    void setGlyphCollection(GlyphCollection glyphs, const char* customGlyphs = nullptr);
    GlyphCollection getGlyphCollection() const { return _glyphCollection; }

    // The fixed character texts of NEHE and ASCII, in UTF-8.
    static const std::string& neheGlyphs();
    static const std::string& asciiGlyphs();

protected:
    Font() = default;

private:
    GlyphCollection _glyphCollection = GlyphCollection::ASCII;
    std::optional<std::string> _customGlyphs;
};

} // namespace kite
