#pragma once

#include "kite/particle3d/pu/PUEmitter.h"

namespace kite {

// Emits from the rim of a circle, at random angles or stepping around it; with auto direction the
// particles leave outwards.
class PUCircleEmitter : public PUEmitter
{
public:
    static PUCircleEmitter* create() { return createAutoreleased<PUCircleEmitter>(); }
    PUEmitter* clone() override { return cloneAs<PUCircleEmitter>(); }
    void copyAttributesTo(PUEmitter* emitter) override;
    void notifyStart() override;
    void initParticlePosition(PUParticle3D* particle) override;
    void initParticleDirection(PUParticle3D* particle) override;

    float getRadius() const { return _radius; }
    void setRadius(float radius) { _radius = radius; }
    // In radians; also the angle every start begins from.
    float getCircleAngle() const { return _circleAngle; }
    void setCircleAngle(float angle);
    float getStep() const { return _step; }
    void setStep(float step) { _step = step; }
    bool isRandom() const { return _random; }
    void setRandom(bool random) { _random = random; }
    const Vec3& getNormal() const { return _normal; }
    // Turns the circle, which lies in the x-z plane, to face the normal.
    void setNormal(const Vec3& normal);
    const Quaternion& getOrientation() const { return _orientation; }

private:
    float _radius = 100.0f;
    float _circleAngle = 0.0f;
    float _circleAngleAtStart = 0.0f;
    float _step = 0.1f;
    float _x = 0.0f;
    float _z = 0.0f;
    bool _random = true;
    Quaternion _orientation;
    Vec3 _normal;
};

// The shortest rotation turning `from` into `to`; opposite vectors turn by pi about `fallbackAxis`.
Quaternion rotationTo(const Vec3& from, const Vec3& to, const Vec3& fallbackAxis);

} // namespace kite
