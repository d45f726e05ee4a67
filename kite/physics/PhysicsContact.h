#pragma once

#include "kite/physics/PhysicsContactData.h"
#include "kite/events/EventCustom.h"

#include <memory>

struct cpArbiter;

namespace kite {

class PhysicsShape;
class PhysicsWorld;

extern const char* const PHYSICSCONTACT_EVENT_NAME;

// Two shapes of a world touching, from the step they meet to the step they part. The world sends it
// to the contact listeners when the pair begins, before and after every step it is solved, and when
// it separates. The world holds one reference from begin to separate; a listener that keeps the
// contact longer retains it, and finds its arbiter gone after the separation.
class PhysicsContact : public EventCustom
{
public:
    enum class EventCode
    {
        NONE,
        BEGIN,
        PRESOLVE,
        POSTSOLVE,
        SEPARATE,
    };

    // Not autoreleased: the caller holds the one reference. Null when a shape is missing.
    static PhysicsContact* construct(PhysicsShape* a, PhysicsShape* b);

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    EventCode getEventCode() const { return _eventCode; }
    // The newest points, made for the listener being called; null until a listener had some made.
    // Valid until the next record after it is made.
    const PhysicsContactData* getContactData() const { return _contactData.get(); }
    // The record made before the newest one.
    const PhysicsContactData* getPreContactData() const { return _preContactData.get(); }

    // ---- for the world and the listeners ----
    // The world that sends the contact; null once it has separated.
    PhysicsWorld* getWorld() const { return _world; }
    void setWorld(PhysicsWorld* world) { _world = world; }
    void setEventCode(EventCode code) { _eventCode = code; }
    bool isNotificationEnabled() const { return _notificationEnabled; }
    void setNotificationEnabled(bool enabled) { _notificationEnabled = enabled; }
    // The answer of the last listener that took a begin or pre-solve event.
    bool getResult() const { return _result; }
    void setResult(bool result) { _result = result; }
    cpArbiter* getArbiter() const { return _arbiter; }
    void setArbiter(cpArbiter* arbiter) { _arbiter = arbiter; }
    // Reads the arbiter's points into the newest record; the newest becomes the previous one, and
    // the one before it is reused. Nothing once the contact has separated.
    void generateContactData();

private:
    PhysicsContact(PhysicsShape* a, PhysicsShape* b);

    PhysicsWorld* _world = nullptr;
    PhysicsShape* _shapeA;
    PhysicsShape* _shapeB;
    EventCode _eventCode = EventCode::NONE;
    bool _notificationEnabled = true;
    bool _result = true;
    cpArbiter* _arbiter = nullptr;
    std::unique_ptr<PhysicsContactData> _contactData;
    std::unique_ptr<PhysicsContactData> _preContactData;
};

} // namespace kite
