#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorAttribute.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Quaternion.h"

namespace kite {

// Spins particles, their directions and their orientations about an axis through the affector.
class PUVortexAffector : public PUAffector
{
public:
    static PUVortexAffector* create() { return createAutoreleased<PUVortexAffector>(); }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    const Vec3& getRotationVector() const { return _rotationVector; }
    // The axis in the system's frame.
    void setRotationVector(const Vec3& rotationVector) { _rotationVector = rotationVector; }
    // Radians per second, read at the system's run time; takes ownership.
    void setRotationSpeed(PUDynamicAttribute* attribute) { _rotationSpeed.reset(attribute); }
    PUDynamicAttribute* getRotationSpeed() const { return _rotationSpeed.get(); }

private:
    Vec3 _rotationVector;
    Quaternion _rotation;
    Mat4 _rotationMatrix;
    PUAffectorAttribute _rotationSpeed{1.0f};
};

} // namespace kite
