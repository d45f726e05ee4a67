#pragma once

namespace kite {

// Texture coordinates of one vertex.
struct Tex2F
{
    float u = 0.0f;
    float v = 0.0f;

    constexpr Tex2F() = default;
    constexpr Tex2F(float u_, float v_)
        : u(u_)
        , v(v_)
    {
    }
};

} // namespace kite
