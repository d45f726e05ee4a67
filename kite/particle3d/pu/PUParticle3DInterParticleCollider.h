/*
 * Stores an adjustment factor and a choice of collision response, which scripts set through the
 * translator and copyAttributesTo carries to other colliders.
 */
#pragma once

#include "kite/particle3d/pu/PUBaseCollider.h"

namespace kite {

// Holds the settings of collisions between particles; it changes no particle yet.
class PUParticle3DInterParticleCollider : public PUBaseCollider
{
public:
    // Each value has a script word of its own in the translator, so a new one needs a branch
    // there.
    enum InterParticleCollisionResponse
    {
        IPCR_AVERAGE_VELOCITY = 0,
        IPCR_ANGLE_BASED_VELOCITY = 1,
    };

    static PUParticle3DInterParticleCollider* create()
    {
        return createAutoreleased<PUParticle3DInterParticleCollider>();
    }
    void copyAttributesTo(PUAffector* affector) override;

    float getAdjustment() const { return _adjustment; }
    void setAdjustment(float adjustment) { _adjustment = adjustment; }
    InterParticleCollisionResponse getInterParticleCollisionResponse() const { return _response; }
    void setInterParticleCollisionResponse(InterParticleCollisionResponse response)
    {
        _response = response;
    }

private:
    // Stays at 1 unless set; the setter applies no range check.
    float _adjustment = 1.0f;
    InterParticleCollisionResponse _response = IPCR_AVERAGE_VELOCITY;
};

} // namespace kite
