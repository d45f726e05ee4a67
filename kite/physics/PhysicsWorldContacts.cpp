#include "kite/physics/PhysicsContact.h"
#include "kite/physics/PhysicsJoint.h"
#include "kite/physics/PhysicsShape.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/events/EventDispatcher.h"

#include <chrono>

namespace kite {

namespace {

PhysicsContact* contactOf(cpArbiter* arbiter)
{
    return static_cast<PhysicsContact*>(ChipmunkAdapter::arbiterUserData(arbiter));
}

// Adds the time the engine spends in one contact callback to the world's count, so that a benchmark
// can tell it from the library's own share of a step.
class CallbackTimer
{
public:
    explicit CallbackTimer(double& total)
        : _total(total)
        , _start(std::chrono::steady_clock::now())
    {
    }
    ~CallbackTimer()
    {
        _total += std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    double& _total;
    std::chrono::steady_clock::time_point _start;
};

} // namespace

bool PhysicsWorld::onContactBegin(cpArbiter* arbiter, void* world)
{
    CallbackTimer timer(static_cast<PhysicsWorld*>(world)->_stepStats.contactSeconds);
    cpShape* a = nullptr;
    cpShape* b = nullptr;
    ChipmunkAdapter::arbiterShapes(arbiter, a, b);
    PhysicsContact* contact = PhysicsContact::construct(engineShape(a), engineShape(b));
    if (!contact)
        return true;
    ChipmunkAdapter::setArbiterUserData(arbiter, contact);
    contact->setArbiter(arbiter);
    return static_cast<PhysicsWorld*>(world)->collisionBeginCallback(*contact);
}

bool PhysicsWorld::onContactPreSolve(cpArbiter* arbiter, void* world)
{
    CallbackTimer timer(static_cast<PhysicsWorld*>(world)->_stepStats.contactSeconds);
    PhysicsContact* contact = contactOf(arbiter);
    return !contact || static_cast<PhysicsWorld*>(world)->collisionPreSolveCallback(*contact);
}

void PhysicsWorld::onContactPostSolve(cpArbiter* arbiter, void* world)
{
    CallbackTimer timer(static_cast<PhysicsWorld*>(world)->_stepStats.contactSeconds);
    if (PhysicsContact* contact = contactOf(arbiter))
        static_cast<PhysicsWorld*>(world)->collisionPostSolveCallback(*contact);
}

void PhysicsWorld::onContactSeparate(cpArbiter* arbiter, void* world)
{
    CallbackTimer timer(static_cast<PhysicsWorld*>(world)->_stepStats.contactSeconds);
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

bool PhysicsWorld::collisionBeginCallback(PhysicsContact& contact)
{
    PhysicsShape* shapeA = contact.getShapeA();
    PhysicsShape* shapeB = contact.getShapeB();
    PhysicsBody* bodyA = shapeA->getBody();
    PhysicsBody* bodyB = shapeB->getBody();

    // Bodies tied by a joint that keeps them apart never touch, and nothing is heard of it.
    if (bodyA && bodyB)
    {
        const std::vector<PhysicsJoint*> joints = bodyA->getJoints();
        for (PhysicsJoint* joint : joints)
        {
            if (joint->getWorld() != this || joint->isCollisionEnabled())
                continue;
            PhysicsBody* other = joint->getBodyA() == bodyA ? joint->getBodyB() : joint->getBodyA();
            if (other == bodyB)
            {
                contact.setNotificationEnabled(false);
                return false;
            }
        }
    }

    // Heard only when each shape's category is in the other's contact-test mask.
    if ((shapeA->getCategoryBitmask() & shapeB->getContactTestBitmask()) == 0
        || (shapeB->getCategoryBitmask() & shapeA->getContactTestBitmask()) == 0)
        contact.setNotificationEnabled(false);

    bool collide;
    if (shapeA->getGroup() != 0 && shapeA->getGroup() == shapeB->getGroup())
        collide = shapeA->getGroup() > 0;
    else
        collide = (shapeA->getCategoryBitmask() & shapeB->getCollisionBitmask()) != 0
                  && (shapeB->getCategoryBitmask() & shapeA->getCollisionBitmask()) != 0;

    if (contact.isNotificationEnabled())
        dispatchContact(contact, PhysicsContact::EventCode::BEGIN);
    if (!collide)
        return false;
    const bool result = contact.getResult();
    contact.setResult(true);
    return result;
}

bool PhysicsWorld::collisionPreSolveCallback(PhysicsContact& contact)
{
    // Unheard, every listener would answer true.
    if (!contact.isNotificationEnabled() || !_hearPreSolve)
        return true;
    dispatchContact(contact, PhysicsContact::EventCode::PRESOLVE);
    const bool result = contact.getResult();
    contact.setResult(true);
    return result;
}

void PhysicsWorld::collisionPostSolveCallback(PhysicsContact& contact)
{
    if (contact.isNotificationEnabled() && _hearPostSolve)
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
