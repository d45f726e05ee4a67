#pragma once

#include "kite/text/Font.h"

#include <string>

namespace kite {

// A TrueType font as labels ask for it. customGlyphs is not owned: whoever keeps a config beyond
// the call that received it (a label does) keeps its own copy of the text.
struct TTFConfig
{
    TTFConfig(const std::string& filePath = "", int size = 12,
              GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
              const char* customGlyphCollection = nullptr, bool useDistanceField = false,
              int outline = 0)
        : fontFilePath(filePath)
        , fontSize(size)
        , glyphs(glyphCollection)
        , customGlyphs(customGlyphCollection)
        , distanceFieldEnabled(useDistanceField)
        , outlineSize(outline)
    {
    }

    std::string fontFilePath;
    // In points.
    int fontSize;
    GlyphCollection glyphs;
    // UTF-8, or null for none.
    const char* customGlyphs;
    bool distanceFieldEnabled;
    // In points; an outline rules out distance fields.
    int outlineSize;
};

} // namespace kite
