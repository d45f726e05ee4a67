#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made smoke effect with the built-in texture.
class ParticleSmoke : public ParticleSystemQuad
{
public:
    static ParticleSmoke* create();
    static ParticleSmoke* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
