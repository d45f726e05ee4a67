#pragma once

#include "kite/particle3d/pu/PURadiusAffector.h"

namespace kite {

// Would keep particles apart; for now it holds its radius and changes no particle.
class PUCollisionAvoidanceAffector : public PURadiusAffector
{
public:
    static PUCollisionAvoidanceAffector* create()
    {
        return createAutoreleased<PUCollisionAvoidanceAffector>();
    }
};

} // namespace kite
