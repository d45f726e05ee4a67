#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made galaxy effect with the built-in texture.
class ParticleGalaxy : public ParticleSystemQuad
{
public:
    static ParticleGalaxy* create();
    static ParticleGalaxy* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
