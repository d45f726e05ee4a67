#pragma once

#include "kite/physics/EventListenerPhysicsContact.h"

namespace kite {

// Hears only contacts where at least one of the two shapes is in the group.
class EventListenerPhysicsContactWithGroup : public EventListenerPhysicsContact
{
public:
    static EventListenerPhysicsContactWithGroup* create(int group);

    bool hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB) override;
    EventListenerPhysicsContactWithGroup* clone() override;

protected:
    friend class EventListener;
    EventListenerPhysicsContactWithGroup() = default;

    int _group = 0;
};

} // namespace kite
