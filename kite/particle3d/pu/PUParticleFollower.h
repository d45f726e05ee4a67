#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// Keeps each particle at a set distance behind the particle processed before it.
class PUParticleFollower : public PUAffector
{
public:
    static PUParticleFollower* create() { return createAutoreleased<PUParticleFollower>(); }
    void firstParticleUpdate(PUParticle3D* particle, float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getMinDistance() const { return _minDistance; }
    void setMinDistance(float distance) { _minDistance = distance; }
    float getMaxDistance() const { return _maxDistance; }
    // Beyond this a particle is let go.
    void setMaxDistance(float distance) { _maxDistance = distance; }

private:
    float _minDistance = 10.0f;
    float _maxDistance = 3.40282e38f;
    Vec3 _previousPosition;
    bool _first = false;
};

} // namespace kite
