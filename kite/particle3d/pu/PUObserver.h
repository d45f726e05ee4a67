/*
 * Gives the observers their common state and a set of hooks: start, stop, rescale, and the before,
 * per-particle and after steps of an update. The hooks do nothing here, except that a rescale
 * stores its scale, so a derived class overrides just those it needs.
 */
#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec3.h"

#include <string>

namespace kite {

class PUParticle3D;
class PUParticleSystem3D;

// Watches the particles and the system it belongs to for a condition; the base watches nothing.
class PUObserver : public Ref
{
public:
    virtual void notifyStart() {}
    virtual void notifyStop() {}
    // Replaces the earlier scale rather than multiplying by it.
    virtual void notifyRescaled(const Vec3& scale) { _observerScale = scale; }
    virtual void preUpdateObserver(float deltaTime) {}
    virtual void updateObserver(PUParticle3D* particle, float deltaTime, bool firstParticle) {}
    virtual void postUpdateObserver(float deltaTime) {}
    virtual void copyAttributesTo(PUObserver* observer);

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    PUParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setParticleSystem(PUParticleSystem3D* system) { _particleSystem = system; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getObserverType() const { return _observerType; }
    void setObserverType(const std::string& observerType) { _observerType = observerType; }

protected:
    PUObserver() = default;

    // A plain pointer: the setter takes no reference, so an observer does not keep its system
    // alive.
    PUParticleSystem3D* _particleSystem = nullptr;
    std::string _observerType;
    std::string _name;
    bool _enabled = true;
    Vec3 _observerScale{1.0f, 1.0f, 1.0f};
};

} // namespace kite
