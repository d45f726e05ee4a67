#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

class Particle3D;
class ParticleSystem3D;

// Changes the live particles of a 3D particle system every frame; the base does nothing.
class Particle3DAffector : public Ref
{
public:
    virtual void updateAffector(Particle3D* particle, float deltaTime) {}

    // Set by the system that holds the affector; not owned.
    void setParticleSystem(ParticleSystem3D* system) { _particleSystem = system; }
    ParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

protected:
    ParticleSystem3D* _particleSystem = nullptr;
    bool _isEnabled = true;
};

} // namespace kite
