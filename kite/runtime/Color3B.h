/*
 * A small value type for colours without alpha, compared channel by channel and usable in constant
 * expressions.
 */
#pragma once

#include <cstdint>

namespace kite {

// Declaring the type is enough for the constructor's reference parameter and spares this header an
// include.
struct Color4B;
struct Color4F;

// An opaque colour of three bytes.
struct Color3B
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    // Only declared here: the struct is still incomplete inside its own body, so the constants
    // need definitions outside it.
    static const Color3B WHITE;
    static const Color3B YELLOW;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B RED;
    static const Color3B MAGENTA;
    static const Color3B BLACK;
    static const Color3B ORANGE;
    static const Color3B GRAY;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue)
        : r(red)
        , g(green)
        , b(blue)
    {
    }
    // Drops alpha.
    explicit Color3B(const Color4B& color);

    bool operator==(const Color3B& other) const
    {
        return r == other.r && g == other.g && b == other.b;
    }
    bool operator!=(const Color3B& other) const { return !(*this == other); }
};

} // namespace kite
