/*
 * Runs a scene's Chipmunk space and keeps changes out of it while it is locked. Added bodies wait
 * in a queue; removals act at once on an unlocked space and are queued otherwise. An update drains
 * both queues, then takes in joints, then steps, and the queries with callbacks drain them too.
 * Membership, meaning _bodies and a body's world pointer, changes at once, so it can run ahead of
 * what the space holds. Query hits arrive as library shapes and are mapped back to engine shapes.
 */
#include "kite/physics/PhysicsWorld.h"

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/EventListenerPhysicsContact.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsJoint.h"
#include "kite/physics/PhysicsShape.h"
#include "kite/physics/PhysicsValueCheck.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"

#include <new>
#include <typeinfo>

namespace kite {

namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;

} // namespace

PhysicsShape* PhysicsWorld::engineShape(cpShape* shape)
{
    auto& map = PhysicsShape::chipmunkShapeMap();
    auto found = map.find(shape);
    // A library shape without an entry in the map gives null, and the queries pass over it.
    return found == map.end() ? nullptr : found->second;
}

PhysicsWorld* PhysicsWorld::construct(PhysicsWorldHost& scene)
{
    auto* world = new (std::nothrow) PhysicsWorld(scene);
    // Deleting after a failed init is possible because the destructor returns early when _space is
    // null.
    if (world && !world->init())
    {
        delete world;
        return nullptr;
    }
    return world;
}

bool PhysicsWorld::init()
{
    _space = ChipmunkAdapter::newSpace(_gravity);
    if (!_space)
        return false;
    // The space is given the address of this member and the world as data, so both must stay in
    // place until the space is freed.
    _contactHandler.data = this;
    _contactHandler.begin = &PhysicsWorld::onContactBegin;
    _contactHandler.preSolve = &PhysicsWorld::onContactPreSolve;
    _contactHandler.postSolve = &PhysicsWorld::onContactPostSolve;
    _contactHandler.separate = &PhysicsWorld::onContactSeparate;
    ChipmunkAdapter::installContactHandler(_space, &_contactHandler);
    return true;
}

PhysicsWorld::~PhysicsWorld()
{
    // Scripts may still hold the world: their handles are emptied rather than left pointing here.
    ScriptEngineManager::plainObjectDeleted(this, typeid(PhysicsWorld).name());
    if (!_space)
        return;
    // Set before anything is taken out, since the removals below can end contacts.
    _destroying = true;
    // Joints go first, while the bodies they connect are still members.
    removeAllJoints(true);
    // Shape by shape, the library would look through every contact for each: minutes for a pile of
    // a few thousand bodies.
    ChipmunkAdapter::emptySpace(_space);
    removeAllBodies();
    // Joints that wait or were set aside stay with their bodies, which delete them.
    for (auto* list : {&_delayAddJoints, &_setAsideJoints})
    {
        for (PhysicsJoint* joint : *list)
            joint->setHomeWorld(nullptr);
        list->clear();
    }
    // Bodies whose removal waited for the space leave it now, ending the contacts their shapes hold.
    for (PhysicsBody* body : _delayRemoveBodies)
        doRemoveBody(body);
    _debugDraw.reset();
    // Whatever else waited for the space is moot now that the world goes.
    _deferred.clear();
    _delayAddBodies.clear();
    _delayRemoveBodies.clear();
    ChipmunkAdapter::freeSpace(_space);
}

// ---- settings ----

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    if (!PhysicsValueCheck::finite(gravity, "PhysicsWorld", "gravity"))
        return;
    _gravity = gravity;
    ChipmunkAdapter::setGravity(_space, gravity);
}

void PhysicsWorld::setSpeed(float speed)
{
    // Negative speeds and NaN fail the comparison and are ignored silently; only infinity reaches
    // the check that logs.
    if (speed >= 0.0f && PhysicsValueCheck::finite(speed, "PhysicsWorld", "speed"))
        _speed = speed;
}

void PhysicsWorld::setUpdateRate(int rate)
{
    if (rate > 0)
        _updateRate = rate;
}

void PhysicsWorld::setDebugDrawMask(int mask)
{
    if (mask == DEBUGDRAW_NONE)
        _debugDraw.reset();
    _debugDrawMask = mask;
}

void PhysicsWorld::setSubsteps(int substeps)
{
    if (substeps <= 0)
        return;
    _substeps = substeps;
    if (substeps > 1)
        _updateRate = 1;
}

// ---- bodies ----

void PhysicsWorld::setBodyLimit(int limit)
{
    if (limit < 0)
    {
        log("PhysicsWorld: refused body limit %d, it must not be negative", limit);
        return;
    }
    _bodyLimit = limit;
    // A new limit may log its first refusal again.
    _bodyLimitTold = false;
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->getWorld() == this)
        return;
    // Tested before removeFromWorld, so a refused body keeps its old world. With a limit of 2 and
    // two bodies held, the third is refused.
    if (_bodies.size() >= static_cast<ssize_t>(_bodyLimit))
    {
        if (!_bodyLimitTold)
            log("PhysicsWorld: refused a body past the world's limit of %d bodies "
                "(PhysicsWorld::setBodyLimit); it stays out, as do further ones",
                _bodyLimit);
        _bodyLimitTold = true;
        return;
    }
    body->removeFromWorld();
    addBodyOrDelay(body);
    _bodies.pushBack(body);
    body->setWorld(this);
}

void PhysicsWorld::addBodyOrDelay(PhysicsBody* body)
{
    // A body waiting for removal is still in the space, so cancelling the removal is enough.
    // Queueing it as an addition too would leave it in both lists, and updateBodies would add it
    // and then remove it.
    if (_delayRemoveBodies.contains(body))
    {
        _delayRemoveBodies.eraseObject(body);
        return;
    }
    if (!_delayAddBodies.contains(body))
        _delayAddBodies.pushBack(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (!body || body->getWorld() != this)
        return;
    // This extra reference keeps the body alive until the last line, even if the erase gives up
    // the last other one.
    body->retain();
    removeJointsOf(body);
    removeBodyOrDelay(body);
    body->setWorld(nullptr);
    _bodies.eraseObject(body);
    body->release();
}

void PhysicsWorld::removeBody(int tag)
{
    // An unknown tag gives null, which the other overload ignores.
    removeBody(getBody(tag));
}

void PhysicsWorld::removeAllBodies()
{
    // Separations heard while shapes leave may add or remove bodies: the walk runs over a copy and
    // passes over bodies that have left already; bodies added meanwhile stay.
    const Vector<PhysicsBody*> bodies = _bodies;
    for (PhysicsBody* body : bodies)
    {
        if (body->getWorld() != this)
            continue;
        removeJointsOf(body);
        removeBodyOrDelay(body);
        body->setWorld(nullptr);
        _bodies.eraseObject(body);
    }
}

PhysicsBody* PhysicsWorld::getBody(int tag) const
{
    for (PhysicsBody* body : _bodies)
    {
        if (body->getTag() == tag)
            return body;
    }
    return nullptr;
}

void PhysicsWorld::removeBodyOrDelay(PhysicsBody* body)
{
    // A body still waiting to enter has nothing to take out of the space, so dropping it from the
    // queue completes the removal.
    if (_delayAddBodies.contains(body))
    {
        _delayAddBodies.eraseObject(body);
        return;
    }
    if (!ChipmunkAdapter::isLocked(_space))
        doRemoveBody(body);
    else if (!_delayRemoveBodies.contains(body))
        _delayRemoveBodies.pushBack(body);
}

void PhysicsWorld::updateBodies()
{
    // Both queues stay untouched while the space is locked and are tried again at a later call.
    if (ChipmunkAdapter::isLocked(_space))
        return;
    // The queue is moved out and cleared before the walk, so a body queued during it goes into the
    // fresh list and does not disturb the loop.
    const Vector<PhysicsBody*> additions = std::move(_delayAddBodies);
    _delayAddBodies.clear();
    for (PhysicsBody* body : additions)
        doAddBody(body);
    const Vector<PhysicsBody*> removals = std::move(_delayRemoveBodies);
    _delayRemoveBodies.clear();
    for (PhysicsBody* body : removals)
        doRemoveBody(body);
}

void PhysicsWorld::doAddBody(PhysicsBody* body)
{
    // A disabled body stays a member of the world without entering the space.
    if (!body->isEnabled())
        return;
    if (!ChipmunkAdapter::containsBody(_space, body->getCPBody()))
        ChipmunkAdapter::addBody(_space, body->getCPBody());
    for (PhysicsShape* shape : body->getShapes())
        addShape(shape);
}

void PhysicsWorld::doRemoveBody(PhysicsBody* body)
{
    // Shapes leave before the body they are attached to. The contains tests make a repeated
    // removal harmless, for instance after emptySpace.
    for (PhysicsShape* shape : body->getShapes())
        removeShape(shape);
    if (ChipmunkAdapter::containsBody(_space, body->getCPBody()))
        ChipmunkAdapter::removeBody(_space, body->getCPBody());
}

void PhysicsWorld::addShape(PhysicsShape* shape)
{
    if (!shape)
        return;
    // One engine shape can own several library shapes, such as the segments of an outline.
    for (cpShape* part : shape->getChipmunkShapes())
    {
        if (!ChipmunkAdapter::containsShape(_space, part))
            ChipmunkAdapter::addShape(_space, part);
    }
}

void PhysicsWorld::removeShape(PhysicsShape* shape)
{
    if (!shape)
        return;
    for (cpShape* part : shape->getChipmunkShapes())
    {
        if (ChipmunkAdapter::containsShape(_space, part))
            ChipmunkAdapter::removeShape(_space, part);
    }
}

bool PhysicsWorld::isInSpace(const PhysicsBody* body) const
{
    return ChipmunkAdapter::containsBody(_space, body->getCPBody());
}

void PhysicsWorld::whenUnlocked(std::function<void()> change)
{
    if (!ChipmunkAdapter::isLocked(_space))
    {
        change();
        return;
    }
    // The change must own whatever it captures, because it runs after this call has returned.
    _deferred.push_back(std::move(change));
    ChipmunkAdapter::afterStep(_space, &PhysicsWorld::runDeferred, this, this);
}

void PhysicsWorld::runDeferred(void* world)
{
    auto* self = static_cast<PhysicsWorld*>(world);
    std::vector<std::function<void()>> changes;
    // Swapping empties the queue before anything runs. A change that queues another adds to the
    // new list, and a second call for the same batch finds nothing to repeat.
    changes.swap(self->_deferred);
    for (auto& change : changes)
        change();
}

// ---- stepping ----

void PhysicsWorld::applyPendingBodies()
{
    // Node transforms are copied first, so that new bodies enter the space where their nodes are.
    _scene.syncPhysicsBodiesToNodes();
    updateBodies();
}

void PhysicsWorld::update(float delta, bool userCall)
{
    // A zero, negative or tiny delta skips the whole update, including the queued additions and
    // removals.
    if (delta < kFloatEpsilon)
        return;
    // Waiting additions need the node transforms as well; removals alone can skip that sync.
    if (_updateBodyTransform || !_delayAddBodies.empty())
    {
        applyPendingBodies();
        _updateBodyTransform = false;
    }
    else if (!_delayRemoveBodies.empty())
    {
        updateBodies();
    }

    // Joints come after the bodies, since a constraint is left out while one of its bodies is
    // outside the space.
    if (!_delayAddJoints.empty() || !_delayRemoveJoints.empty())
        updateJoints();

    if (userCall)
    {
        // A manual step uses delta as given: speed, update rate and substeps do not apply.
        stepSpace(delta);
    }
    else
    {
        _accumulatedTime += delta;
        // Frames add up until the rate is reached: at rate 3, two calls only accumulate and the
        // third steps. Using >= lets a rate lowered in between take effect at the next call.
        if (++_updateCount >= _updateRate)
        {
            // The time gathered is scaled by speed and split evenly: 0.02 s at speed 2 with 4
            // substeps gives four steps of 0.01 s.
            const float dt = _accumulatedTime * _speed / _substeps;
            for (int i = 0; i < _substeps; ++i)
                stepSpace(dt);
            _updateCount = 0;
            _accumulatedTime = 0.0f;
        }
    }
    if (_debugDrawMask != DEBUGDRAW_NONE)
        debugDraw();
}

void PhysicsWorld::stepSpace(float delta)
{
    // Repeated before each step, so substeps also see bodies that an earlier one changed.
    settleJointConstraints();
    const bool hearPreSolve = EventListenerPhysicsContact::anyHearsPreSolve();
    const bool hearPostSolve = EventListenerPhysicsContact::anyHearsPostSolve();
    // The space is told only when the listeners' interest has changed since the last step.
    if (hearPreSolve != _hearPreSolve || hearPostSolve != _hearPostSolve)
    {
        _hearPreSolve = hearPreSolve;
        _hearPostSolve = hearPostSolve;
        ChipmunkAdapter::setSolveStages(_space, hearPreSolve, hearPostSolve);
    }
    ChipmunkAdapter::step(_space, delta);
    for (PhysicsBody* body : _bodies)
        body->update(delta);
}

void PhysicsWorld::step(float delta)
{
    if (!_autoStep)
        update(delta, true);
}

// ---- queries ----

void PhysicsWorld::rayCast(const RayCastCallback& callback, const Vec2& start, const Vec2& end,
                           void* data)
{
    if (!callback)
        return;
    // Waiting bodies are brought in first so the ray can hit them. On a locked space the queues
    // are kept for later.
    if (!_delayAddBodies.empty() || !_delayRemoveBodies.empty())
        applyPendingBodies();
    bool goOn = true;
    const Vec2 along = end - start;
    ChipmunkAdapter::segmentQuery(
        _space, start, end, [&](cpShape* hit, const Vec2& normal, float fraction) {
            PhysicsShape* shape = engineShape(hit);
            // The library's query is not cut short: once a callback returns false, the remaining
            // hits are passed over here.
            if (!goOn || !shape)
                return;
            PhysicsRayCastInfo info;
            info.shape = shape;
            info.start = start;
            info.end = end;
            // The contact lies at that fraction of the way: from (0, 0) to (100, 50), 0.25 gives
            // (25, 12.5). Working in double leaves a single rounding to float at the end.
            info.contact = Vec2(float(start.x + double(along.x) * fraction),
                                float(start.y + double(along.y) * fraction));
            info.normal = normal;
            info.fraction = fraction;
            goOn = callback(*this, info, data);
        });
}

void PhysicsWorld::queryRect(const QueryCallback& callback, const Rect& rect, void* data)
{
    if (!callback)
        return;
    if (!_delayAddBodies.empty() || !_delayRemoveBodies.empty())
        applyPendingBodies();
    bool goOn = true;
    // The library takes two corners instead of a size: origin (10, 20) with size (30, 40) becomes
    // 10, 20, 40, 60.
    ChipmunkAdapter::boxQuery(_space, rect.origin.x, rect.origin.y, rect.origin.x + rect.size.width,
                              rect.origin.y + rect.size.height, [&](cpShape* hit) {
                                  PhysicsShape* shape = engineShape(hit);
                                  if (goOn && shape)
                                      goOn = callback(*this, *shape, data);
                              });
}

void PhysicsWorld::queryPoint(const QueryCallback& callback, const Vec2& point, void* data)
{
    if (!callback)
        return;
    if (!_delayAddBodies.empty() || !_delayRemoveBodies.empty())
        applyPendingBodies();
    bool goOn = true;
    ChipmunkAdapter::pointQuery(_space, point, [&](cpShape* hit) {
        PhysicsShape* shape = engineShape(hit);
        if (goOn && shape)
            goOn = callback(*this, *shape, data);
    });
}

Vector<PhysicsShape*> PhysicsWorld::getShapes(const Vec2& point) const
{
    Vector<PhysicsShape*> shapes;
    // This const lookup applies no waiting changes, so it sees the space as it stands.
    ChipmunkAdapter::pointQuery(_space, point, [&](cpShape* hit) {
        if (PhysicsShape* shape = engineShape(hit))
            shapes.pushBack(shape);
    });
    return shapes;
}

PhysicsShape* PhysicsWorld::getShape(const Vec2& point) const
{
    cpShape* hit = ChipmunkAdapter::nearestShape(_space, point);
    // Null means that no shape was found or that the one found has no engine shape.
    return hit ? engineShape(hit) : nullptr;
}

} // namespace kite
