#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec3.h"

#include <string>

namespace kite {

class PUParticle3D;
class PUParticleSystem3D;

// Per-particle logic: a system keeps templates, and every particle gets its own clones, which the
// system calls at emission, every update and at expiry.
class PUBehaviour : public Ref
{
public:
    static PUBehaviour* create();

    virtual void notifyRescaled(const Vec3& scale) { _behaviourScale = scale; }
    virtual void prepare() {}
    virtual void unPrepare() {}
    virtual void updateBehaviour(PUParticle3D* particle, float deltaTime) {}
    virtual void initParticleForEmission(PUParticle3D* particle) {}
    virtual void initParticleForExpiration(PUParticle3D* particle, float timeElapsed) {}
    // A new, autoreleased behaviour of the same class and settings.
    virtual PUBehaviour* clone();
    virtual void copyAttributesTo(PUBehaviour* behaviour);

    void setParticleSystem(PUParticleSystem3D* system) { _particleSystem = system; }
    PUParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setBehaviourType(const std::string& behaviourType) { _behaviourType = behaviourType; }
    const std::string& getBehaviourType() const { return _behaviourType; }
    const Vec3& getBehaviourScale() const { return _behaviourScale; }

protected:
    PUParticleSystem3D* _particleSystem = nullptr;
    std::string _behaviourType;
    Vec3 _behaviourScale{1.0f, 1.0f, 1.0f};
};

} // namespace kite
