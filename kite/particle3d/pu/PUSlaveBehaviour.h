#pragma once

#include "kite/particle3d/pu/PUBehaviour.h"

namespace kite {

// Makes its particle follow a master particle until that one expires.
class PUSlaveBehaviour : public PUBehaviour
{
public:
    static PUSlaveBehaviour* create();

    void updateBehaviour(PUParticle3D* particle, float deltaTime) override;
    PUBehaviour* clone() override;

    // Not owned: a particle of the master's pool, reused rather than freed while that system lives.
    PUParticle3D* masterParticle = nullptr;
};

} // namespace kite
