#pragma once

#include "kite/particle3d/pu/PUEmitter.h"

namespace kite {

// Emits from the surface of a sphere around the emitter, outwards with auto direction.
class PUSphereSurfaceEmitter : public PUEmitter
{
public:
    static PUSphereSurfaceEmitter* create() { return createAutoreleased<PUSphereSurfaceEmitter>(); }
    PUEmitter* clone() override { return cloneAs<PUSphereSurfaceEmitter>(); }
    void copyAttributesTo(PUEmitter* emitter) override;
    void initParticlePosition(PUParticle3D* particle) override;
    void initParticleDirection(PUParticle3D* particle) override;

    float getRadius() const { return _radius; }
    void setRadius(float radius) { _radius = radius; }

private:
    float _radius = 10.0f;
    Vec3 _randomVector;
};

} // namespace kite
