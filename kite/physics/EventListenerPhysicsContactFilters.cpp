/*
 * Three contact listeners that narrow the base class to a pair of bodies, a pair of shapes or a
 * group. Each create stores what to match, and hitTest compares it with the two shapes of a
 * contact before the base class runs a callback. Each clone goes through its own create, so the
 * copy has the same filter, and then takes over the callbacks.
 */
#include "kite/physics/EventListenerPhysicsContactWithBodies.h"
#include "kite/physics/EventListenerPhysicsContactWithGroup.h"
#include "kite/physics/EventListenerPhysicsContactWithShapes.h"
#include "kite/physics/PhysicsShape.h"

namespace kite {

namespace {

// Whether (a, b) is the pair (first, second) in either order.
template <class T>
bool samePair(const T* a, const T* b, const T* first, const T* second)
{
    // The order of shapes in a contact is not the game's choice, so both are tried: for a filter
    // (p, q), the contacts (p, q) and (q, p) match, but (p, p) does not.
    return (a == first && b == second) || (a == second && b == first);
}

} // namespace

EventListenerPhysicsContactWithBodies*
EventListenerPhysicsContactWithBodies::create(PhysicsBody* bodyA, PhysicsBody* bodyB)
{
    auto* listener = createAutoreleased<EventListenerPhysicsContactWithBodies>();
    if (listener)
    {
        listener->_bodyA = bodyA;
        listener->_bodyB = bodyB;
    }
    return listener;
}

bool EventListenerPhysicsContactWithBodies::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    // Bodies are read from the shapes at the time of the event, so any shape of either body
    // counts, including one added after the listener was created.
    return samePair<PhysicsBody>(shapeA->getBody(), shapeB->getBody(), _bodyA, _bodyB);
}

EventListenerPhysicsContactWithBodies* EventListenerPhysicsContactWithBodies::clone()
{
    return withCallbacksOf(create(_bodyA, _bodyB));
}

EventListenerPhysicsContactWithShapes*
EventListenerPhysicsContactWithShapes::create(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    auto* listener = createAutoreleased<EventListenerPhysicsContactWithShapes>();
    if (listener)
    {
        listener->_shapeA = shapeA;
        listener->_shapeB = shapeB;
    }
    return listener;
}

bool EventListenerPhysicsContactWithShapes::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    // Tighter than the body filter: another shape on the same body does not match.
    return samePair<PhysicsShape>(shapeA, shapeB, _shapeA, _shapeB);
}

EventListenerPhysicsContactWithShapes* EventListenerPhysicsContactWithShapes::clone()
{
    return withCallbacksOf(create(_shapeA, _shapeB));
}

EventListenerPhysicsContactWithGroup* EventListenerPhysicsContactWithGroup::create(int group)
{
    auto* listener = createAutoreleased<EventListenerPhysicsContactWithGroup>();
    if (listener)
        listener->_group = group;
    return listener;
}

bool EventListenerPhysicsContactWithGroup::hitTest(PhysicsShape* shapeA, PhysicsShape* shapeB)
{
    // One member is enough: with group 3, a contact between groups 3 and 0 is heard, and so is one
    // between two shapes of group 3.
    return shapeA->getGroup() == _group || shapeB->getGroup() == _group;
}

EventListenerPhysicsContactWithGroup* EventListenerPhysicsContactWithGroup::clone()
{
    return withCallbacksOf(create(_group));
}

} // namespace kite
