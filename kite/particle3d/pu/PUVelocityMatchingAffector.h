#pragma once

#include "kite/particle3d/pu/PURadiusAffector.h"

namespace kite {

// Would match neighbouring particles' speeds; for now it holds its radius and changes no particle.
class PUVelocityMatchingAffector : public PURadiusAffector
{
public:
    static PUVelocityMatchingAffector* create()
    {
        return createAutoreleased<PUVelocityMatchingAffector>();
    }
};

} // namespace kite
