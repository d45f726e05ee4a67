#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made explosion effect with the built-in texture.
class ParticleExplosion : public ParticleSystemQuad
{
public:
    static ParticleExplosion* create();
    static ParticleExplosion* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
