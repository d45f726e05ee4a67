#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

class Particle3D;
class ParticleSystem3D;

// Starts and drives the particles of a 3D particle system; the base does nothing.
class Particle3DEmitter : public Ref
{
public:
    virtual void updateEmitter(Particle3D* particle, float deltaTime) {}
    virtual void emit(int count) {}

    // Set by the system that holds the emitter; not owned.
    void setParticleSystem(ParticleSystem3D* system) { _particleSystem = system; }
    ParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

protected:
    ParticleSystem3D* _particleSystem = nullptr;
    bool _isEnabled = true;
};

} // namespace kite
