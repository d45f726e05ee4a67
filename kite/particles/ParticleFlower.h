#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made flower effect with the built-in texture.
class ParticleFlower : public ParticleSystemQuad
{
public:
    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
