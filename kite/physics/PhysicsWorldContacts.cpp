#include "kite/physics/PhysicsContact.h"
#include "kite/physics/PhysicsJoint.h"
#include "kite/physics/PhysicsShape.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/events/EventDispatcher.h"

namespace kite {

namespace {

PhysicsContact* contactOf(cpArbiter* arbiter)
{
    return static_cast<PhysicsContact*>(ChipmunkAdapter::arbiterUserData(arbiter));
}

} // namespace

bool PhysicsWorld::onContactBegin(cpArbiter* arbiter, void* world)
{
    cpShape* a = nullptr;
    cpShape* b = nullptr;
    ChipmunkAdapter::arbiterShapes(arbiter, a, b);
    PhysicsShape* shapeA = engineShape(a);
    PhysicsShape* shapeB = engineShape(b);
    if (!shapeA || !shapeB)
        return true;
    return static_cast<PhysicsWorld*>(world)->collisionBeginCallback(arbiter, *shapeA, *shapeB);
}

bool PhysicsWorld::onContactPreSolve(cpArbiter* arbiter, void* world)
{
    PhysicsContact* contact = contactOf(arbiter);
    return !contact || static_cast<PhysicsWorld*>(world)->collisionPreSolveCallback(*contact);
}

void PhysicsWorld::onContactPostSolve(cpArbiter* arbiter, void* world)
{
    if (PhysicsContact* contact = contactOf(arbiter))
        static_cast<PhysicsWorld*>(world)->collisionPostSolveCallback(*contact);
}

void PhysicsWorld::onContactSeparate(cpArbiter* arbiter, void* world)
{
    PhysicsContact* contact = contactOf(arbiter);
    if (!contact)
        return;
    auto* self = static_cast<PhysicsWorld*>(world);
    if (!self->_destroying)
        self->collisionSeparateCallback(*contact);
    // A listener that kept the contact keeps a contact with nothing left to read from, nor a world
    // that may go before it.
    ChipmunkAdapter::setArbiterUserData(arbiter, nullptr);
    contact->setArbiter(nullptr);
    contact->setWorld(nullptr);
    contact->release();
}

bool PhysicsWorld::collisionBeginCallback(cpArbiter* arbiter, PhysicsShape& shapeA,
                                          PhysicsShape& shapeB)
{
    PhysicsBody* bodyA = shapeA.getBody();
    PhysicsBody* bodyB = shapeB.getBody();

    // Bodies tied by a joint that keeps them apart never touch, and nothing is heard of it.
    if (bodyA && bodyB)
    {
        for (PhysicsJoint* joint : bodyA->getJoints())
        {
            if (joint->getWorld() != this || joint->isCollisionEnabled())
                continue;
            PhysicsBody* other = joint->getBodyA() == bodyA ? joint->getBodyB() : joint->getBodyA();
            if (other == bodyB)
                return false;
        }
    }

    bool collide;
    if (shapeA.getGroup() != 0 && shapeA.getGroup() == shapeB.getGroup())
        collide = shapeA.getGroup() > 0;
    else
        collide = (shapeA.getCategoryBitmask() & shapeB.getCollisionBitmask()) != 0
                  && (shapeB.getCategoryBitmask() & shapeA.getCollisionBitmask()) != 0;

    // Heard only when each shape's category is in the other's contact-test mask. A pair nobody
    // hears gets no contact: it is judged once, here, and the library alone solves it.
    if ((shapeA.getCategoryBitmask() & shapeB.getContactTestBitmask()) == 0
        || (shapeB.getCategoryBitmask() & shapeA.getContactTestBitmask()) == 0)
        return collide;

    PhysicsContact* contact = PhysicsContact::construct(&shapeA, &shapeB);
    if (!contact)
        return collide;
    ChipmunkAdapter::setArbiterUserData(arbiter, contact);
    contact->setArbiter(arbiter);
    dispatchContact(*contact, PhysicsContact::EventCode::BEGIN);
    if (!collide)
        return false;
    const bool result = contact->getResult();
    contact->setResult(true);
    return result;
}

bool PhysicsWorld::collisionPreSolveCallback(PhysicsContact& contact)
{
    // Unheard, every listener would answer true.
    if (!contact.isNotificationEnabled())
        return true;
    dispatchContact(contact, PhysicsContact::EventCode::PRESOLVE);
    const bool result = contact.getResult();
    contact.setResult(true);
    return result;
}

void PhysicsWorld::collisionPostSolveCallback(PhysicsContact& contact)
{
    if (contact.isNotificationEnabled())
        dispatchContact(contact, PhysicsContact::EventCode::POSTSOLVE);
}

void PhysicsWorld::collisionSeparateCallback(PhysicsContact& contact)
{
    if (contact.isNotificationEnabled())
        dispatchContact(contact, PhysicsContact::EventCode::SEPARATE);
}

void PhysicsWorld::dispatchContact(PhysicsContact& contact, PhysicsContact::EventCode eventCode)
{
    EventDispatcher* dispatcher = _scene.getPhysicsEventDispatcher();
    if (!dispatcher)
        return;
    contact.setEventCode(eventCode);
    contact.setWorld(this);
    // A listener may let go of what it holds; the contact stays until its separation.
    contact.retain();
    dispatcher->dispatchEvent(&contact);
    contact.release();
}

} // namespace kite
