#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made rain effect with the built-in texture.
class ParticleRain : public ParticleSystemQuad
{
public:
    static ParticleRain* create();
    static ParticleRain* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
