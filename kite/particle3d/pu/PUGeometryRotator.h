#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorAttribute.h"

namespace kite {

// Turns particles' orientations about one shared axis, or about an axis of each particle's own.
class PUGeometryRotator : public PUAffector
{
public:
    static PUGeometryRotator* create() { return createAutoreleased<PUGeometryRotator>(); }
    void initParticleForEmission(PUParticle3D* particle) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    bool isUseOwnRotationSpeed() const { return _useOwnRotationSpeed; }
    void setUseOwnRotationSpeed(bool useOwn) { _useOwnRotationSpeed = useOwn; }
    // Radians per second, read at the particle's time fraction; takes ownership.
    void setRotationSpeed(PUDynamicAttribute* attribute) { _rotationSpeed.reset(attribute); }
    PUDynamicAttribute* getRotationSpeed() const { return _rotationSpeed.get(); }
    const Vec3& getRotationAxis() const { return _rotationAxis; }
    // Once set, particles keep their emitted orientation and all turn about this axis.
    void setRotationAxis(const Vec3& axis);

private:
    bool _useOwnRotationSpeed = false;
    PUAffectorAttribute _rotationSpeed{10.0f};
    Vec3 _rotationAxis;
    bool _rotationAxisSet = false;
};

} // namespace kite
