#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// Pulls particles towards the affector, less the farther they are.
class PUGravityAffector : public PUAffector
{
public:
    static PUGravityAffector* create() { return createAutoreleased<PUGravityAffector>(); }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getGravity() const { return _gravity; }
    void setGravity(float gravity) { _gravity = gravity; }

private:
    float _gravity = 1.0f;
};

} // namespace kite
