#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorAttribute.h"

namespace kite {

// Spins each particle's texture in its own plane.
class PUTextureRotator : public PUAffector
{
public:
    static PUTextureRotator* create() { return createAutoreleased<PUTextureRotator>(); }
    void initParticleForEmission(PUParticle3D* particle) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    // Keep the speed each particle got at emission instead of reading it every update.
    bool isUseOwnRotationSpeed() const { return _useOwnRotationSpeed; }
    void setUseOwnRotationSpeed(bool useOwn) { _useOwnRotationSpeed = useOwn; }
    // The starting angle, read at the system's run time; takes ownership.
    void setRotation(PUDynamicAttribute* attribute) { _rotation.reset(attribute); }
    PUDynamicAttribute* getRotation() const { return _rotation.get(); }
    // Radians per second, read at the particle's time fraction; takes ownership.
    void setRotationSpeed(PUDynamicAttribute* attribute) { _rotationSpeed.reset(attribute); }
    PUDynamicAttribute* getRotationSpeed() const { return _rotationSpeed.get(); }

private:
    bool _useOwnRotationSpeed = false;
    PUAffectorAttribute _rotation{0.0f};
    PUAffectorAttribute _rotationSpeed{10.0f};
};

} // namespace kite
