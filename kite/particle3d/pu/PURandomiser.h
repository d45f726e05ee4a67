#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// Adds random offsets to particles' directions or positions at a fixed time step.
class PURandomiser : public PUAffector
{
public:
    static PURandomiser* create() { return createAutoreleased<PURandomiser>(); }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void postUpdateAffector(float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    const Vec3& getMaxDeviation() const { return _maxDeviation; }
    void setMaxDeviationX(float deviation) { _maxDeviation.x = deviation; }
    void setMaxDeviationY(float deviation) { _maxDeviation.y = deviation; }
    void setMaxDeviationZ(float deviation) { _maxDeviation.z = deviation; }
    float getTimeStep() const { return _timeStep; }
    // Also makes the next update a random pass.
    void setTimeStep(float timeStep);
    bool isRandomDirection() const { return _randomDirection; }
    // True changes directions, false positions.
    void setRandomDirection(bool randomDirection) { _randomDirection = randomDirection; }

private:
    Vec3 _maxDeviation;
    float _timeSinceLastUpdate = 0.0f;
    float _timeStep = 0.0f;
    bool _randomDirection = true;
    bool _update = true;
};

} // namespace kite
