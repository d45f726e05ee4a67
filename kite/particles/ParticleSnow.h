#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made snow effect with the built-in texture.
class ParticleSnow : public ParticleSystemQuad
{
public:
    static ParticleSnow* create();
    static ParticleSnow* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
