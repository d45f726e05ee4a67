#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec3.h"

#include <string>

namespace kite {

class PUObserver;
class PUParticle3D;
class PUParticleSystem3D;

// What an observer does when its condition holds: acts on the particle that met it (null for a
// system-wide condition) or on the system.
class PUEventHandler : public Ref
{
public:
    virtual void notifyRescaled(const Vec3& scale) { _eventHandlerScale = scale; }
    virtual void handle(PUParticleSystem3D* system, PUParticle3D* particle, float deltaTime) = 0;
    virtual void copyAttributesTo(PUEventHandler* eventHandler);

    PUObserver* getParentObserver() const { return _parentObserver; }
    void setParentObserver(PUObserver* observer) { _parentObserver = observer; }
    const std::string& getEventHandlerType() const { return _eventHandlerType; }
    void setEventHandlerType(const std::string& type) { _eventHandlerType = type; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const Vec3& getEventHandlerScale() const { return _eventHandlerScale; }

protected:
    PUEventHandler() = default;

    // A new, autoreleased handler of this type with its defaults.
    template <class Handler>
    static Handler* createAutoreleased()
    {
        auto* handler = new Handler();
        handler->autorelease();
        return handler;
    }

    PUObserver* _parentObserver = nullptr;
    std::string _eventHandlerType;
    std::string _name;
    Vec3 _eventHandlerScale{1.0f, 1.0f, 1.0f};
};

} // namespace kite
