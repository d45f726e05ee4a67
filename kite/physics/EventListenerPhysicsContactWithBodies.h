#pragma once

#include "kite/physics/EventListenerPhysicsContact.h"

namespace kite {

class PhysicsBody;

// Hears only contacts between the two bodies, in either order. The bodies are compared, never used,
// so the listener may outlive them.
class EventListenerPhysicsContactWithBodies : public EventListenerPhysicsContact
{
public:
    static EventListenerPhysicsContactWithBodies* create(PhysicsBody* bodyA, PhysicsBody* bodyB);

    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;
    EventListenerPhysicsContactWithBodies* clone() override;

protected:
    friend class EventListener;
    EventListenerPhysicsContactWithBodies() = default;

    PhysicsBody* _bodyA = nullptr;
    PhysicsBody* _bodyB = nullptr;
};

} // namespace kite
