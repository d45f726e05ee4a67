#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/runtime/Size.h"

#include <cstdint>
#include <string>

namespace kite {

enum class TextHAlignment
{
    LEFT = 0,
    CENTER = 1,
    RIGHT = 2,
};

enum class TextVAlignment
{
    TOP = 0,
    CENTER = 1,
    BOTTOM = 2,
};

// How a system-font text looks: the whole text is rendered by the platform into one bitmap.
struct FontDefinition
{
    std::string fontName;
    int fontSize = 0;
    TextHAlignment fontAlignmentH = TextHAlignment::CENTER;
    TextVAlignment fontAlignmentV = TextVAlignment::TOP;
    // 0 x 0: the bitmap fits the text.
    Size fontDimensions;
    Color3B fontFillColor = Color3B(255, 255, 255);
    uint8_t fontAlpha = 255;

    bool shadowEnabled = false;
    Size shadowOffset;
    float shadowBlur = 0.0f;
    float shadowOpacity = 0.0f;

    bool strokeEnabled = false;
    Color3B strokeColor = Color3B(0, 0, 0);
    uint8_t strokeAlpha = 255;
    float strokeSize = 0.0f;
};

} // namespace kite
