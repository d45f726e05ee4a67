#pragma once

namespace kite {

struct Color3B;
struct Color4B;

// A colour with alpha of four floats from 0 to 1; the default is transparent black.
struct Color4F
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const Color4F WHITE;
    static const Color4F YELLOW;
    static const Color4F GREEN;
    static const Color4F BLUE;
    static const Color4F RED;
    static const Color4F MAGENTA;
    static const Color4F BLACK;
    static const Color4F ORANGE;
    static const Color4F GRAY;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    // Each byte / 255, alpha 1.
    explicit Color4F(const Color3B& color);
    // Each byte / 255.
    explicit Color4F(const Color4B& color);

    bool operator==(const Color4F& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4F& other) const { return !(*this == other); }
};

} // namespace kite
