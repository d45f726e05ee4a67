#include "kite/physics/PhysicsJoint.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"

#include <cmath>
#include <typeinfo>

namespace kite {

namespace {

std::function<void(PhysicsJoint*)>& deletionObserver()
{
    static std::function<void(PhysicsJoint*)> observer;
    return observer;
}

} // namespace

void PhysicsJoint::setDeletionObserver(std::function<void(PhysicsJoint*)> observer)
{
    deletionObserver() = std::move(observer);
}

void PhysicsJoint::destroy(PhysicsJoint* joint)
{
    if (!joint)
        return;
    ScriptEngineManager::plainObjectDeleted(joint, typeid(*joint).name());
    delete joint;
}

bool PhysicsJoint::acceptsBodies(PhysicsBody* bodyA, PhysicsBody* bodyB)
{
    if (!bodyA || !bodyB)
    {
        log("PhysicsJoint: a joint needs two bodies");
        return false;
    }
    if (bodyA == bodyB)
    {
        log("PhysicsJoint: a joint cannot tie a body to itself");
        return false;
    }
    return true;
}

bool PhysicsJoint::init(PhysicsBody* bodyA, PhysicsBody* bodyB)
{
    _bodyA = bodyA;
    _bodyB = bodyB;
    bodyA->linkJoint(this);
    bodyB->linkJoint(this);
    return true;
}

PhysicsJoint::~PhysicsJoint()
{
    if (_home)
        _home->forgetJoint(this);
    if (_bodyA)
        _bodyA->unlinkJoint(this);
    if (_bodyB)
        _bodyB->unlinkJoint(this);
    for (cpConstraint* constraint : _constraints)
        ChipmunkAdapter::freeConstraint(constraint);
    if (deletionObserver())
        deletionObserver()(this);
}

void PhysicsJoint::setEnable(bool enable)
{
    if (enable == _enabled)
        return;
    _enabled = enable;
    // A joint set aside by its world still knows it, so enabling it again brings it back there.
    PhysicsWorld* world = _world ? _world : _home;
    if (!world)
        return;
    if (enable)
        world->addJoint(this);
    else
        world->removeJoint(this, false);
}

void PhysicsJoint::removeFormWorld()
{
    if (PhysicsWorld* world = _world ? _world : _home)
        world->removeJoint(this, false);
}

void PhysicsJoint::setMaxForce(float force)
{
    if (std::isnan(force) || force < 0.0f)
    {
        log("PhysicsJoint: refused max force %g", force);
        return;
    }
    _maxForce = force;
    for (cpConstraint* constraint : _constraints)
        ChipmunkAdapter::setMaxForce(constraint, force);
}

bool PhysicsJoint::initJoint()
{
    if (_constraintsPending)
    {
        if (!createConstraints())
            return false;
        // The share of a joint's error left after one second of steps at 60 a second.
        const double errorBias = std::pow(double(0.85f), 60.0);
        for (cpConstraint* constraint : _constraints)
        {
            ChipmunkAdapter::setMaxForce(constraint, _maxForce);
            ChipmunkAdapter::setErrorBias(constraint, errorBias);
        }
        _constraintsPending = false;
        _worldConstraintCount = static_cast<int>(_constraints.size());
    }
    _benched = false;
    return true;
}

bool PhysicsJoint::adopt(cpConstraint* constraint)
{
    if (!constraint)
        return false;
    _constraints.push_back(constraint);
    return true;
}

cpBody* PhysicsJoint::libraryBodyA() const
{
    return _bodyA->getCPBody();
}

cpBody* PhysicsJoint::libraryBodyB() const
{
    return _bodyB->getCPBody();
}

float PhysicsJoint::readValue(ChipmunkAdapter::ConstraintValue value, float stored) const
{
    cpConstraint* constraint = firstConstraint();
    return constraint ? ChipmunkAdapter::constraintValue(constraint, value) : stored;
}

bool PhysicsJoint::writeValue(ChipmunkAdapter::ConstraintValue value, float& stored, float amount,
                              ValueCheck check, const char* what)
{
    if (!check(amount, _kind, what))
        return false;
    stored = amount;
    if (cpConstraint* constraint = firstConstraint())
        ChipmunkAdapter::setConstraintValue(constraint, value, amount);
    return true;
}

Vec2 PhysicsJoint::readPoint(ChipmunkAdapter::ConstraintPoint point, const Vec2& stored) const
{
    cpConstraint* constraint = firstConstraint();
    return constraint ? ChipmunkAdapter::constraintPoint(constraint, point) : stored;
}

bool PhysicsJoint::writePoint(ChipmunkAdapter::ConstraintPoint point, Vec2& stored,
                              const Vec2& position, const char* what)
{
    if (!PhysicsValueCheck::anchor(position, _kind, what))
        return false;
    stored = position;
    if (cpConstraint* constraint = firstConstraint())
        ChipmunkAdapter::setConstraintPoint(constraint, point, position);
    return true;
}

float PhysicsJoint::anchorDistance(const Vec2& anchorA, const Vec2& anchorB) const
{
    const Vec2 p = _bodyA->local2World(anchorA);
    const Vec2 q = _bodyB->local2World(anchorB);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

} // namespace kite
