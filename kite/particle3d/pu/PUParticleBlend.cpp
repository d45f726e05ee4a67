#include "kite/particle3d/pu/PUParticleBlend.h"

#include "kite/render/Texture2D.h"

namespace kite {

ParticleBlend particleBlendFor(const BlendFunc& blend, const Texture2D* texture)
{
    if (!texture || !texture->hasPremultipliedAlpha() || blend.src != GL_SRC_ALPHA)
        return {blend, false};
    return {BlendFunc{GL_ONE, blend.dst}, true};
}

Vec4 premultiplied(const Vec4& color)
{
    return Vec4(color.x * color.w, color.y * color.w, color.z * color.w, color.w);
}

} // namespace kite
