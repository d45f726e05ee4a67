#pragma once

#include "kite/runtime/Color4F.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

namespace kite {

class ParticleSystemQuad;
class Texture2D;

// What a ready-made effect sets on a quad particle system when it is initialised: gravity mode,
// movement, place, life, sizes, emission rate, colours and blending, with the built-in texture.
struct ParticlePreset
{
    // Particles of the preset's init().
    int defaultCount;
    float duration;
    Vec2 gravity;
    float speed, speedVar;
    float radialAccel, radialAccelVar;
    // Some presets leave the tangential acceleration as it is.
    bool setsTangentialAccel;
    float tangentialAccel, tangentialAccelVar;
    float angle, angleVar;
    // The node's place, and the birth variance (when set), from the window size.
    Vec2 (*position)(const Size& window);
    Vec2 (*posVar)(const Size& window);
    float life, lifeVar;
    float startSize, startSizeVar;
    // Particles per second for a system of `count` particles.
    float (*emissionRate)(int count);
    Color4F startColor, startColorVar, endColor, endColorVar;
    bool additive;
    // Sets the additive blend before anything else and the texture last, rather than the texture
    // and then the blend.
    bool additiveFirst;

    // The texture every preset shares, registered in the texture cache under "/__firePngData" by
    // the first preset made; null when it cannot be decoded.
    static Texture2D* loadFireTexture();

    // Configures the system, whose base init has run with `count` particles.
    void applyTo(ParticleSystemQuad* system, int count) const;
};

} // namespace kite
