#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kite {

class PUEventHandler;
class PUParticle3D;
class PUParticleSystem3D;

// Watches the particles of a scripted system, or the system itself, for a condition and runs its
// event handlers whenever the condition holds. The system drives it: `preUpdateObserver` once per
// update, `updateObserver` for each particle processed, `postUpdateObserver` after them.
class PUObserver : public Ref
{
public:
    enum ComparisonOperator : uint32_t
    {
        CO_LESS_THAN = 0,
        CO_EQUALS = 1,
        CO_GREATER_THAN = 2,
    };

    ~PUObserver() override;

    virtual bool isEnabled() const { return _enabled; }
    // The first value ever set, by the script or by a handler, is the one each start restores.
    virtual void setEnabled(bool enabled);
    virtual void notifyStart();
    virtual void notifyStop() {}
    virtual void notifyRescaled(const Vec3& scale);
    // Opens the gate once per interval; without an interval every update observes.
    virtual void preUpdateObserver(float deltaTime);
    virtual void updateObserver(PUParticle3D* particle, float deltaTime, bool firstParticle);
    virtual void postUpdateObserver(float deltaTime) {}
    virtual void firstParticleUpdate(PUParticle3D* particle, float deltaTime) {}
    // The condition; `particle` is null for a system-wide check.
    virtual bool observe(PUParticle3D* particle, float deltaTime) = 0;
    // Copies the settings and copies of the handlers, made through the handler factory.
    virtual void copyAttributesTo(PUObserver* observer);
    virtual void handleObserve(PUParticle3D* particle, float deltaTime);
    virtual void handleEvent(PUParticle3D* particle, float deltaTime);

    PUParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    void setParticleSystem(PUParticleSystem3D* system) { _particleSystem = system; }
    const std::string& getObserverType() const { return _observerType; }
    void setObserverType(const std::string& observerType) { _observerType = observerType; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    float getObserverInterval() const { return _observerInterval; }
    void setObserverInterval(float interval);
    bool isObserveUntilEvent() const { return _observeUntilEvent; }
    void setObserveUntilEvent(bool observeUntilEvent) { _observeUntilEvent = observeUntilEvent; }
    bool isEventHandlersExecuted() const { return _eventHandlersExecuted; }
    uint32_t getParticleTypeToObserve() const { return _particleTypeToObserve; }
    void setParticleTypeToObserve(uint32_t particleType);
    bool isParticleTypeToObserveSet() const { return _particleTypeToObserveSet; }
    const Vec3& getObserverScale() const { return _observerScale; }

    // Retains the handler and makes this observer its parent.
    void addEventHandler(PUEventHandler* handler);
    const std::vector<PUEventHandler*>& getEventHandlers() const { return _eventHandlers; }
    void destroyAllEventHandlers();

    // `value` against `threshold` by the operator; equals means within 1 % of the larger side.
    static bool compare(ComparisonOperator op, float value, float threshold);
    static bool almostEquals(float a, float b);

protected:
    PUObserver() = default;

    // A new, autoreleased observer of this type with its defaults.
    template <class Observer>
    static Observer* createAutoreleased()
    {
        auto* observer = new Observer();
        observer->autorelease();
        return observer;
    }

    PUParticleSystem3D* _particleSystem = nullptr;
    std::string _observerType;
    std::string _name;
    bool _enabled = true;
    bool _originalEnabled = true;
    bool _originalEnabledSet = false;
    bool _observe = true;
    bool _observeUntilEvent = false;
    bool _eventHandlersExecuted = false;
    Vec3 _observerScale{1.0f, 1.0f, 1.0f};
    uint32_t _particleTypeToObserve = 0;
    bool _particleTypeToObserveSet = false;
    std::vector<PUEventHandler*> _eventHandlers;
    float _observerInterval = 0.05f;
    float _observerIntervalRemainder = 0.0f;
    bool _observerIntervalSet = false;
};

} // namespace kite
