#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace kite {

// The source and destination GL blend factors of a draw.
struct BlendFunc
{
    uint32_t src;
    uint32_t dst;

    // No blending.
    static const BlendFunc DISABLE;
    // For textures whose colour is premultiplied by alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;

    // The alpha blend for a texture whose colours are, or are not, premultiplied by alpha.
    static constexpr BlendFunc alphaBlend(bool premultipliedAlpha);

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }
    // Lets blend functions key ordered maps.
    bool operator<(const BlendFunc& other) const
    {
        return src < other.src || (src == other.src && dst < other.dst);
    }
};

inline constexpr BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};

constexpr BlendFunc BlendFunc::alphaBlend(bool premultipliedAlpha)
{
    return premultipliedAlpha ? ALPHA_PREMULTIPLIED : ALPHA_NON_PREMULTIPLIED;
}

} // namespace kite
