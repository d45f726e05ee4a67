#pragma once

#include <cstdint>

namespace kite {

struct Color3B;
struct Color4F;

// A colour with alpha of four bytes; the default is transparent black.
struct Color4B
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static const Color4B WHITE;
    static const Color4B YELLOW;
    static const Color4B GREEN;
    static const Color4B BLUE;
    static const Color4B RED;
    static const Color4B MAGENTA;
    static const Color4B BLACK;
    static const Color4B ORANGE;
    static const Color4B GRAY;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    // Opaque: alpha 255.
    explicit Color4B(const Color3B& color);
    // Each component times 255, truncated toward zero, keeping its low 8 bits: values outside 0 to 1
    // wrap. A component too large for an int (or not a number) gives 0.
    explicit Color4B(const Color4F& color);

    bool operator==(const Color4B& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4B& other) const { return !(*this == other); }
};

// A node's displayed colour at its opacity, for its vertices; with `opacityModifiesRGB` (a
// premultiplied-alpha texture) the channels are scaled by the opacity too.
Color4B vertexColor(const Color3B& color, std::uint8_t opacity, bool opacityModifiesRGB);

} // namespace kite
