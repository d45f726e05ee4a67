#pragma once

#include "kite/physics/EventListenerPhysicsContact.h"

namespace kite {

// Hears only contacts between the two shapes, in either order. The shapes are compared, never used,
// so the listener may outlive them.
class EventListenerPhysicsContactWithShapes : public EventListenerPhysicsContact
{
public:
    static EventListenerPhysicsContactWithShapes* create(PhysicsShape* shapeA,
                                                         PhysicsShape* shapeB);

    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;
    EventListenerPhysicsContactWithShapes* clone() override;

protected:
    friend class EventListener;
    EventListenerPhysicsContactWithShapes() = default;

    PhysicsShape* _shapeA = nullptr;
    PhysicsShape* _shapeB = nullptr;
};

} // namespace kite
