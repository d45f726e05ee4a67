#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made fire effect with the built-in texture.
class ParticleFire : public ParticleSystemQuad
{
public:
    static ParticleFire* create();
    static ParticleFire* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
