#include "kite/physics/PhysicsJoint.h"
#include "kite/physics/PhysicsShape.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <new>

namespace kite {

namespace {

bool listed(const std::vector<PhysicsJoint*>& list, const PhysicsJoint* joint)
{
    return std::find(list.begin(), list.end(), joint) != list.end();
}

void unlist(std::vector<PhysicsJoint*>& list, const PhysicsJoint* joint)
{
    list.erase(std::remove(list.begin(), list.end(), joint), list.end());
}

} // namespace

void PhysicsWorld::addJoint(PhysicsJoint* joint)
{
    if (!joint)
        return;
    PhysicsWorld* home = joint->getHomeWorld();
    if (home && home != this)
    {
        // The other world must let the constraints out of its space first, which it cannot mid-step.
        if (ChipmunkAdapter::isLocked(home->_space))
        {
            log("PhysicsWorld: a joint cannot move between worlds while its world steps");
            return;
        }
        home->forgetJoint(joint);
    }
    if (listed(_delayRemoveJoints, joint))
    {
        unlist(_delayRemoveJoints, joint);
        return;
    }
    // Enabling a joint that was just added asks again: it must still be listed, and deleted, once.
    if (listed(_joints, joint) || listed(_delayAddJoints, joint))
        return;
    unlist(_setAsideJoints, joint);
    _delayAddJoints.push_back(joint);
    joint->setHomeWorld(this);
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint, bool destroy)
{
    if (!joint || joint->getHomeWorld() != this)
        return;
    if (joint->getWorld() != this)
    {
        // Waiting to enter, or set aside: a joint that never entered the space is not destroyed
        // this way, only stopped from entering.
        if (!destroy && listed(_delayAddJoints, joint))
        {
            unlist(_delayAddJoints, joint);
            setAside(joint);
        }
        return;
    }
    joint->setDestroyMark(destroy);
    if (!ChipmunkAdapter::isLocked(_space))
        doRemoveJoint(joint);
    else if (!listed(_delayRemoveJoints, joint))
        _delayRemoveJoints.push_back(joint);
}

void PhysicsWorld::removeAllJoints(bool destroy)
{
    const std::vector<PhysicsJoint*> joints = _joints;
    for (PhysicsJoint* joint : joints)
    {
        if (listed(_joints, joint))
            removeJoint(joint, destroy);
    }
}

void PhysicsWorld::doRemoveJoint(PhysicsJoint* joint)
{
    // Only the constraints the space holds: a set made by hand after the take-in never entered it.
    for (cpConstraint* constraint : joint->getConstraints())
    {
        if (ChipmunkAdapter::containsConstraint(_space, constraint))
            ChipmunkAdapter::removeConstraint(_space, constraint);
    }
    unlist(_joints, joint);
    unlist(_delayRemoveJoints, joint);
    joint->setWorld(nullptr);
    joint->setBenched(false);
    if (!joint->isDestroyMarked())
    {
        setAside(joint);
        return;
    }
    joint->setHomeWorld(nullptr);
    PhysicsJoint::destroy(joint);
}

void PhysicsWorld::setAside(PhysicsJoint* joint)
{
    if (!listed(_setAsideJoints, joint))
        _setAsideJoints.push_back(joint);
}

void PhysicsWorld::forgetJoint(PhysicsJoint* joint)
{
    for (cpConstraint* constraint : joint->getConstraints())
    {
        if (!ChipmunkAdapter::containsConstraint(_space, constraint))
            continue;
        if (ChipmunkAdapter::isLocked(_space))
            log("PhysicsWorld: a joint went away while its world stepped; its constraints stay in "
                "the space");
        else
            ChipmunkAdapter::removeConstraint(_space, constraint);
    }
    for (auto* list : {&_joints, &_delayAddJoints, &_delayRemoveJoints, &_setAsideJoints})
        unlist(*list, joint);
    joint->setWorld(nullptr);
    joint->setHomeWorld(nullptr);
}

void PhysicsWorld::updateJoints()
{
    if (ChipmunkAdapter::isLocked(_space))
        return;
    const std::vector<PhysicsJoint*> additions = std::move(_delayAddJoints);
    _delayAddJoints.clear();
    for (PhysicsJoint* joint : additions)
    {
        joint->setWorld(this);
        if (joint->initJoint())
        {
            _joints.push_back(joint);
            continue;
        }
        log("PhysicsWorld: a joint whose constraints could not be made is deleted");
        joint->setWorld(nullptr);
        joint->setHomeWorld(nullptr);
        PhysicsJoint::destroy(joint);
    }
    const std::vector<PhysicsJoint*> removals = std::move(_delayRemoveJoints);
    _delayRemoveJoints.clear();
    for (PhysicsJoint* joint : removals)
    {
        if (joint->getWorld() == this)
            doRemoveJoint(joint);
    }
    if (!additions.empty())
        settleJointConstraints();
}

void PhysicsWorld::removeJointsOf(PhysicsBody* body)
{
    const std::vector<PhysicsJoint*> joints = body->getJoints();
    for (PhysicsJoint* joint : joints)
    {
        if (joint->getHomeWorld() != this)
            continue;
        if (joint->getWorld() == this)
        {
            removeJoint(joint, true);
        }
        else if (listed(_delayAddJoints, joint))
        {
            // Left waiting, it would be built from a body that may be gone by the next update.
            unlist(_delayAddJoints, joint);
            joint->setHomeWorld(nullptr);
            PhysicsJoint::destroy(joint);
        }
        else
        {
            // Set aside, it stays with its bodies but no longer knows this world: enabling it
            // again would bring it back here without the body.
            forgetJoint(joint);
        }
    }
}

void PhysicsWorld::settleJointConstraints()
{
    for (PhysicsJoint* joint : _joints)
    {
        bool anyOut = false;
        for (int i = 0; i < joint->getWorldConstraintCount(); ++i)
        {
            cpConstraint* constraint = joint->getConstraints()[i];
            cpBody* a = ChipmunkAdapter::constraintBodyA(constraint);
            cpBody* b = ChipmunkAdapter::constraintBodyB(constraint);
            // A body outside the space (disabled, or in no world or another) is not simulated
            // here, and the library's bookkeeping of which bodies touch breaks on one.
            const bool movable =
                ChipmunkAdapter::spaceOf(a) == _space && ChipmunkAdapter::spaceOf(b) == _space
                && (ChipmunkAdapter::isAngular(constraint)
                        ? ChipmunkAdapter::canRotate(a) || ChipmunkAdapter::canRotate(b)
                        : ChipmunkAdapter::canTranslate(a) || ChipmunkAdapter::canTranslate(b));
            const bool inSpace = ChipmunkAdapter::containsConstraint(_space, constraint);
            if (movable && !inSpace)
                ChipmunkAdapter::addConstraint(_space, constraint);
            else if (!movable && inSpace)
                ChipmunkAdapter::removeConstraint(_space, constraint);
            anyOut = anyOut || !movable;
        }
        if (anyOut == joint->isBenched())
            continue;
        joint->setBenched(anyOut);
        log(anyOut
                ? "PhysicsWorld: a joint whose bodies cannot move (neither is free to, or one is "
                  "out of the world's space) leaves the simulation until they can"
                : "PhysicsWorld: a joint's bodies can move again; it is back in the simulation");
    }
}

void PhysicsWorld::debugDraw()
{
    if (!_debugDraw)
    {
        std::unique_ptr<PhysicsDebugCanvas> canvas = _scene.createPhysicsDebugCanvas();
        if (!canvas)
            return;
        _debugDraw.reset(new (std::nothrow) PhysicsDebugDraw(*this, std::move(canvas)));
        if (!_debugDraw)
            return;
    }
    // With nothing left to show, the last picture stays.
    if (_bodies.empty() || !_debugDraw->begin())
        return;
    if (_debugDrawMask & DEBUGDRAW_SHAPE)
    {
        for (PhysicsBody* body : _bodies)
        {
            if (!body->isEnabled())
                continue;
            for (PhysicsShape* shape : body->getShapes())
                _debugDraw->drawShape(*shape);
        }
    }
    if (_debugDrawMask & DEBUGDRAW_JOINT)
    {
        for (PhysicsJoint* joint : _joints)
            _debugDraw->drawJoint(*joint);
    }
    _debugDraw->end();
}

} // namespace kite
