#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// Steers particles towards the centre of the flock as it was in the previous update, or towards
// the affector in the first.
class PUFlockCenteringAffector : public PUAffector
{
public:
    static PUFlockCenteringAffector* create()
    {
        return createAutoreleased<PUFlockCenteringAffector>();
    }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

private:
    Vec3 _sum;
    Vec3 _average;
    float _count = 0.0f;
};

} // namespace kite
