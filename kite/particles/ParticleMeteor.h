#pragma once

#include "kite/particles/ParticleSystemQuad.h"

namespace kite {

// A ready-made meteor effect with the built-in texture.
class ParticleMeteor : public ParticleSystemQuad
{
public:
    static ParticleMeteor* create();
    static ParticleMeteor* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace kite
