#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorAttribute.h"

namespace kite {

// Accelerates particles along their own direction; a still particle takes its emission direction.
class PUJetAffector : public PUAffector
{
public:
    static PUJetAffector* create() { return createAutoreleased<PUJetAffector>(); }
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    // Read at the particle's time fraction; takes ownership.
    void setDynAcceleration(PUDynamicAttribute* attribute) { _acceleration.reset(attribute); }
    PUDynamicAttribute* getDynAcceleration() const { return _acceleration.get(); }

private:
    PUAffectorAttribute _acceleration{1.0f};
};

} // namespace kite
