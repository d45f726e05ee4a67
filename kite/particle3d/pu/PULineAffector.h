#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// Makes particles jitter sideways off the line they were emitted on, at a fixed time step.
class PULineAffector : public PUAffector
{
public:
    static PULineAffector* create() { return createAutoreleased<PULineAffector>(); }
    // Rescales the deviation only; the affector scale stays as it was.
    void notifyRescaled(const Vec3& scale) override;
    void preUpdateAffector(float deltaTime) override;
    void firstParticleUpdate(PUParticle3D* particle, float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void postUpdateAffector(float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getMaxDeviation() const { return _maxDeviation; }
    void setMaxDeviation(float deviation);
    const Vec3& getEnd() const { return _end; }
    void setEnd(const Vec3& end) { _end = end; }
    float getTimeStep() const { return _timeStep; }
    // A step of 0 or less makes every update a jitter pass.
    void setTimeStep(float timeStep) { _timeStep = timeStep; }
    float getDrift() const { return _drift; }
    // 0 leaves particles where they are, 1 moves them all the way to their new target.
    void setDrift(float drift);
    float getTimeSinceLastUpdate() const { return _timeSinceLastUpdate; }

private:
    float _maxDeviation = 1.0f;
    float _scaledMaxDeviation = 1.0f;
    Vec3 _end;
    float _timeSinceLastUpdate = 0.0f;
    float _timeStep = 0.1f;
    float _drift = 0.0f;
    float _oneMinusDrift = 1.0f;
    bool _update = true;
    bool _first = true;
};

} // namespace kite
