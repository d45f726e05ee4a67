#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"
#include "kite/particle3d/pu/PUListener.h"
#include "kite/runtime/WeakRef.h"

#include <cstdint>

namespace kite {

class PUEmitter;

// Makes a named emitter of the effect emit particles at once in place of the handled particle; the
// new particles take the attributes picked by the inherit flags from it. It listens to the system
// holding the emitter to catch its own emissions, and leaves that system's listeners when destroyed.
class PUDoPlacementParticleEventHandler : public PUEventHandler, public PUListener
{
public:
    static PUDoPlacementParticleEventHandler* create()
    {
        return createAutoreleased<PUDoPlacementParticleEventHandler>();
    }

    ~PUDoPlacementParticleEventHandler() override;

    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUEventHandler* eventHandler) override;
    void particleEmitted(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override;
    void particleExpired(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override {}

    const std::string& getForceEmitterName() const { return _forceEmitterName; }
    void setForceEmitterName(const std::string& name) { _forceEmitterName = name; }
    unsigned int getNumberOfParticles() const { return _numberOfParticles; }
    void setNumberOfParticles(unsigned int number) { _numberOfParticles = number; }
    // The system holding the emitter once it was found; null before, or once that system is gone.
    PUParticleSystem3D* getFoundSystem() const { return _foundSystem.get(); }

    bool inheritPosition = true;
    bool inheritDirection = false;
    bool inheritOrientation = false;
    bool inheritTimeToLive = false;
    bool inheritMass = false;
    bool inheritTextureCoordinate = false;
    bool inheritColour = false;
    bool inheritWidth = false;
    bool inheritHeight = false;
    bool inheritDepth = false;

private:
    // Finds the emitter once and starts listening to its system; false while nobody has it.
    bool findEmitter(PUParticleSystem3D* system);
    void inheritFrom(const PUParticle3D* base, PUParticle3D* particle) const;

    std::string _forceEmitterName;
    unsigned int _numberOfParticles = 1;
    // Weak: the emitter's system may be a sibling technique destroyed before this handler.
    WeakRef<PUParticleSystem3D> _foundSystem;
    WeakRef<PUEmitter> _foundEmitter;
    bool _found = false;
    PUParticle3D* _baseParticle = nullptr;
};

} // namespace kite
