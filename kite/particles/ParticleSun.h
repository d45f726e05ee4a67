#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made sun effect with the built-in texture.
class ParticleSun : public ParticleSystemQuad
{
public:
    static ParticleSun* create();
    static ParticleSun* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
