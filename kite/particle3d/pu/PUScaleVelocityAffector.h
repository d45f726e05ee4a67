#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorAttribute.h"

namespace kite {

// Changes particles' speed and keeps their heading; can refuse a change that would turn them round.
class PUScaleVelocityAffector : public PUAffector
{
public:
    static PUScaleVelocityAffector* create()
    {
        return createAutoreleased<PUScaleVelocityAffector>();
    }
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    // Speed change per second; takes ownership.
    void setDynScaleVelocity(PUDynamicAttribute* attribute) { _scaleVelocity.reset(attribute); }
    PUDynamicAttribute* getDynScaleVelocity() const { return _scaleVelocity.get(); }
    // Read the scale at the system's run time instead of the particle's time fraction.
    bool isSinceStartSystem() const { return _sinceStartSystem; }
    void setSinceStartSystem(bool sinceStartSystem) { _sinceStartSystem = sinceStartSystem; }
    bool isStopAtFlip() const { return _stopAtFlip; }
    void setStopAtFlip(bool stopAtFlip) { _stopAtFlip = stopAtFlip; }

private:
    PUAffectorAttribute _scaleVelocity{1.0f};
    bool _sinceStartSystem = false;
    bool _stopAtFlip = false;
};

} // namespace kite
