#pragma once

#include "kite/particle3d/pu/PUBaseForceAffector.h"

namespace kite {

// A constant force, weighted by the affect specialisation.
class PULinearForceAffector : public PUBaseForceAffector
{
public:
    static PULinearForceAffector* create() { return createAutoreleased<PULinearForceAffector>(); }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
};

} // namespace kite
