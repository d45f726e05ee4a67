#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made fireworks effect with the built-in texture.
class ParticleFireworks : public ParticleSystemQuad
{
public:
    static ParticleFireworks* create();
    static ParticleFireworks* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
