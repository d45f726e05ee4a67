#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made spiral effect with the built-in texture.
class ParticleSpiral : public ParticleSystemQuad
{
public:
    static ParticleSpiral* create();
    static ParticleSpiral* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
