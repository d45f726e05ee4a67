#pragma once

#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Vec4.h"

namespace kite {

class Texture2D;

// How a particle mesh blends over what lies behind it: the blend it draws with, and whether its
// vertex colours are premultiplied by their alpha to suit it.
struct ParticleBlend
{
    BlendFunc blend;
    bool premultipliesColours = false;
};
// The blend to draw `texture` with under the system's `blend`. Pictures load with their colours
// premultiplied by alpha; a blend that multiplies the source by its alpha once more darkens every
// texel that is not opaque, so the filtered rim of a soft disc shows dark. Such a blend takes the
// source factor one instead, and the vertex colours are premultiplied so that they still fade.
ParticleBlend particleBlendFor(const BlendFunc& blend, const Texture2D* texture);
// The colour with its red, green and blue multiplied by its alpha.
Vec4 premultiplied(const Vec4& color);

} // namespace kite
