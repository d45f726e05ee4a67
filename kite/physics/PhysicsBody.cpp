/*
 * Wraps one library body and keeps the engine's own view of it: mass, moment, offsets, node and
 * shapes. Values are checked here and then handed to ChipmunkAdapter, while amounts the library
 * cannot take at the moment stay in the fields until they can be applied. Changes to shapes, kind,
 * sleep or the static index go through whenUnlocked, because the library refuses them during a
 * step. Such a change may run later, so it holds a reference to the body and tests the state again
 * when it runs. Positions and rotations are converted between the node's and the library's
 * conventions on each exchange.
 */
#include "kite/physics/PhysicsBody.h"

#include "kite/physics/PhysicsJoint.h"
#include "kite/physics/PhysicsShapeBox.h"
#include "kite/physics/PhysicsShapeCircle.h"
#include "kite/physics/PhysicsShapeEdgeBox.h"
#include "kite/physics/PhysicsShapeEdgeChain.h"
#include "kite/physics/PhysicsShapeEdgePolygon.h"
#include "kite/physics/PhysicsShapeEdgeSegment.h"
#include "kite/physics/PhysicsValueCheck.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kite {

namespace {

constexpr const char* kBodyWho = "PhysicsBody";
constexpr float kDefaultMass = 1.0f;
constexpr float kDefaultMoment = 200.0f;
// The engine's rotation is in degrees and grows the opposite way to the library's radians: 90
// degrees becomes -pi/2.
constexpr double kDegreesToAngle = -M_PI / 180.0;

// Adds a shape's share to the body's mass or moment: the default gives way to the first share, an
// infinite amount stays infinite, and a sum that is not positive falls back to the default. False
// for a share that changes nothing (NaN or minus infinity).
bool addToAmount(float& amount, bool& isDefault, float share, float defaultValue)
{
    // Minus infinity comes from removing a shape of infinite mass or moment; the amount then stays
    // infinite, as infinity minus infinity has no value.
    if (std::isnan(share) || share == -PHYSICS_INFINITY)
        return false;
    if (share == PHYSICS_INFINITY)
    {
        amount = PHYSICS_INFINITY;
        isDefault = false;
        return true;
    }
    // Finite shares, added or removed, are absorbed without a trace.
    if (amount == PHYSICS_INFINITY)
        return true;
    if (isDefault)
    {
        amount = 0.0f;
        isDefault = false;
    }
    // With the default mass 1, a share of 3 gives 3, not 4. Taking the 3 away leaves 0, so the
    // mass returns to 1 and is marked as default again, and the next share of 5 gives 5.
    if (amount + share > 0.0f)
    {
        amount += share;
    }
    else
    {
        amount = defaultValue;
        isDefault = true;
    }
    return true;
}

// One table shared by all bodies; an entry may be empty, so each is tested before it is called.
PhysicsBody::NodeOperations& nodeOperations()
{
    static PhysicsBody::NodeOperations operations;
    return operations;
}

} // namespace

void PhysicsBody::installNodeOperations(const NodeOperations& operations)
{
    nodeOperations() = operations;
}

PhysicsBody* PhysicsBody::create()
{
    auto* body = new (std::nothrow) PhysicsBody();
    if (!body || !body->init(kDefaultMass, kDefaultMoment))
    {
        // The destructor copes with a body whose init failed, as it tests the library body before
        // freeing it.
        delete body;
        return nullptr;
    }
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::create(float mass)
{
    // A mass that setMass refuses does not fail the creation: the body keeps the default mass.
    PhysicsBody* body = create();
    if (body)
        body->setMass(mass);
    return body;
}

PhysicsBody* PhysicsBody::create(float mass, float moment)
{
    PhysicsBody* body = create(mass);
    if (body)
        body->setMoment(moment);
    return body;
}

PhysicsBody* PhysicsBody::createWith(PhysicsShape* shape, bool edge)
{
    // A shape factory that refused its arguments returned null, and that becomes a null body here.
    if (!shape)
        return nullptr;
    PhysicsBody* body = create();
    if (!body)
        return nullptr;
    // The body has no world yet, so the shape is attached at once. An edge body is made static
    // only afterwards.
    body->addShape(shape);
    if (edge)
        body->setDynamic(false);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material,
                                       const Vec2& offset)
{
    return createWith(PhysicsShapeCircle::create(radius, material, offset), false);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material,
                                    const Vec2& offset)
{
    return createWith(PhysicsShapeBox::create(size, material, offset), false);
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count,
                                        const PhysicsMaterial& material, const Vec2& offset)
{
    return createWith(PhysicsShapePolygon::create(points, count, material, offset), false);
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b,
                                            const PhysicsMaterial& material, float border)
{
    return createWith(PhysicsShapeEdgeSegment::create(a, b, material, border), true);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material,
                                        float border, const Vec2& offset)
{
    return createWith(PhysicsShapeEdgeBox::create(size, material, border, offset), true);
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count,
                                            const PhysicsMaterial& material, float border)
{
    return createWith(PhysicsShapeEdgePolygon::create(points, count, material, border), true);
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count,
                                          const PhysicsMaterial& material, float border)
{
    return createWith(PhysicsShapeEdgeChain::create(points, count, material, border), true);
}

bool PhysicsBody::init(float mass, float moment)
{
    _cpBody = ChipmunkAdapter::newBody(mass, moment);
    if (!_cpBody)
        return false;
    // The rule is passed by address, so the gravity and limit setters only change its fields. It
    // must stay at this address as long as the library body uses it.
    ChipmunkAdapter::setVelocityRule(_cpBody, &_velocityRule);
    return true;
}

PhysicsBody::~PhysicsBody()
{
    // Each joint leaves its world (or the queue into it) and the other body's list as it is deleted.
    std::vector<PhysicsJoint*> joints;
    // Destroying a joint calls back into unlinkJoint, which would erase from the list being
    // walked.
    joints.swap(_joints);
    for (PhysicsJoint* joint : joints)
        PhysicsJoint::destroy(joint);
    // Shapes may outlive the body: they go back to the shared static body first.
    for (PhysicsShape* shape : _shapes)
        shape->leaveBody();
    // Shapes have to let go of the library body before it is freed below.
    _shapes.clear();
    if (_cpBody)
        ChipmunkAdapter::freeBody(_cpBody);
}

void PhysicsBody::removeFromWorld()
{
    if (_world)
        _world->removeBody(this);
}

void PhysicsBody::linkJoint(PhysicsJoint* joint)
{
    _joints.push_back(joint);
}

void PhysicsBody::unlinkJoint(PhysicsJoint* joint)
{
    _joints.erase(std::remove(_joints.begin(), _joints.end(), joint), _joints.end());
}

void PhysicsBody::moveWithNodeTo(const Vec2& position)
{
    // The node is moved first, then the body; with no node or no installed operation only the body
    // moves.
    if (_node && nodeOperations().setWorldPosition)
        nodeOperations().setWorldPosition(_node, position);
    setPosition(position);
}

bool PhysicsBody::isInSpace() const
{
    // Belonging to a world does not prove that the library body has entered its space, so both are
    // asked.
    return _world && ChipmunkAdapter::spaceOf(_cpBody);
}

void PhysicsBody::whenUnlocked(std::function<void()> change)
{
    // With a world the change may wait until the end of the step; without one it runs before this
    // returns. Callers must be right in both cases.
    if (_world)
        _world->whenUnlocked(std::move(change));
    else
        change();
}

// ---- shapes ----

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment)
{
    if (!shape || _shapes.contains(shape))
        return shape;
    // Held first: the body the shape leaves may hold its only reference.
    shape->retain();
    // Keeps the body alive until the change has run; the release at the end of the lambda balances
    // it.
    retain();
    whenUnlocked([this, shape, addMassAndMoment] {
        // Tested again because two calls during one step would both pass the check above before
        // either shape is in the list.
        if (!_shapes.contains(shape))
        {
            shape->setBody(this);
            if (addMassAndMoment)
            {
                // The area comes before the mass, because addMass derives the density from it:
                // area 4 and mass 8 give density 2.
                _area += shape->getArea();
                addMass(shape->getMass());
                addMoment(shape->getMoment());
            }
            if (isInSpace())
                _world->addShape(shape);
            _shapes.pushBack(shape);
        }
        shape->release();
        release();
    });
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape, bool reduceMassAndMoment)
{
    if (!shape || !_shapes.contains(shape))
        return;
    retain();
    shape->retain();
    whenUnlocked([this, shape, reduceMassAndMoment] {
        if (_shapes.contains(shape))
        {
            if (reduceMassAndMoment)
            {
                // The area shrinks first here too, so that addMass computes the density from what
                // remains.
                _area -= shape->getArea();
                addMass(-shape->getMass());
                addMoment(-shape->getMoment());
            }
            if (_world)
                _world->removeShape(shape);
            // The shape leaves the world, then the library body, and only then the list.
            shape->leaveBody();
            _shapes.eraseObject(shape);
        }
        // The references taken before queueing are dropped last, as either may be the final one.
        shape->release();
        release();
    });
}

void PhysicsBody::removeShape(int tag, bool reduceMassAndMoment)
{
    // An unknown tag yields null, which is ignored; of several shapes with the tag only the first
    // is removed.
    removeShape(getShape(tag), reduceMassAndMoment);
}

void PhysicsBody::removeAllShapes(bool reduceMassAndMoment)
{
    // Walks a copy, since removeShape erases from the member list at once when nothing is locked.
    const Vector<PhysicsShape*> shapes = _shapes;
    for (PhysicsShape* shape : shapes)
        removeShape(shape, reduceMassAndMoment);
}

PhysicsShape* PhysicsBody::getShape(int tag) const
{
    for (PhysicsShape* shape : _shapes)
    {
        if (shape->getTag() == tag)
            return shape;
    }
    return nullptr;
}

// ---- mass ----

void PhysicsBody::applyMassToLibrary()
{
    // A static body keeps its amounts in the fields only; setDynamic(true) comes back here to
    // apply them.
    if (!_dynamic)
        return;
    // The library takes no infinite mass on a dynamic body: such a body moves on as it did but is
    // never pushed, as its kinematic bodies do.
    const auto kind = _mass == PHYSICS_INFINITY ? ChipmunkAdapter::BodyKind::KINEMATIC
                                                : ChipmunkAdapter::BodyKind::DYNAMIC;
    // Only a change of kind has to wait. A new finite mass on a body that is already dynamic goes
    // through even during a step.
    if (kind != ChipmunkAdapter::kind(_cpBody) && isInSpace()
        && ChipmunkAdapter::isLocked(ChipmunkAdapter::spaceOf(_cpBody)))
    {
        // The library changes a body's kind only outside its steps: the amounts as they stand then.
        retain();
        whenUnlocked([this] {
            applyMassToLibrary();
            release();
        });
        return;
    }
    // The kind comes first: the library accepts a mass only on a dynamic body, and turning dynamic
    // resets its mass and moment, so both are set again below.
    ChipmunkAdapter::setKind(_cpBody, kind);
    if (kind == ChipmunkAdapter::BodyKind::KINEMATIC)
        return;
    ChipmunkAdapter::setMass(_cpBody, _mass);
    applyMomentToLibrary();
}

void PhysicsBody::applyMomentToLibrary()
{
    // Rotation is switched off with an infinite moment, which no torque can turn. The real moment
    // stays in _moment and returns when rotation is enabled again.
    if (_dynamic && ChipmunkAdapter::kind(_cpBody) == ChipmunkAdapter::BodyKind::DYNAMIC)
        ChipmunkAdapter::setMoment(_cpBody, _rotationEnabled ? _moment : PHYSICS_INFINITY);
}

void PhysicsBody::addMass(float mass)
{
    if (!addToAmount(_mass, _massDefault, mass, kDefaultMass))
        return;
    // An infinite share makes the density infinite, a body that was already infinite keeps its
    // density, and a body without area gets 0 rather than a division by zero.
    if (mass == PHYSICS_INFINITY)
        _density = PHYSICS_INFINITY;
    else if (_mass != PHYSICS_INFINITY)
        _density = _area > 0.0f ? _mass / _area : 0.0f;
    applyMassToLibrary();
}

void PhysicsBody::addMoment(float moment)
{
    if (addToAmount(_moment, _momentDefault, moment, kDefaultMoment))
        applyMomentToLibrary();
}

void PhysicsBody::setMass(float mass)
{
    if (std::isnan(mass))
    {
        log("%s: refused mass NaN", kBodyWho);
        return;
    }
    // Zero and negative masses are ignored without a log line; infinity passes.
    if (mass <= 0.0f)
        return;
    _mass = mass;
    // From now on shapes add to this mass instead of replacing it: after setMass(10), a shape of
    // mass 3 makes 13.
    _massDefault = false;
    _density = mass == PHYSICS_INFINITY ? PHYSICS_INFINITY : (_area > 0.0f ? mass / _area : 0.0f);
    applyMassToLibrary();
}

void PhysicsBody::setMoment(float moment)
{
    if (std::isnan(moment))
    {
        log("%s: refused moment NaN", kBodyWho);
        return;
    }
    if (moment <= 0.0f)
        return;
    // Recorded even while the body is static or cannot rotate, and applied once it can take
    // effect.
    _moment = moment;
    _momentDefault = false;
    applyMomentToLibrary();
}

// ---- motion ----

void PhysicsBody::applyForce(const Vec2& force, const Vec2& offset)
{
    if (!PhysicsValueCheck::finite(force, kBodyWho, "force")
        || !PhysicsValueCheck::finite(offset, kBodyWho, "offset"))
        return;
    // The offset is added to the library's position unrotated, so it is measured along the world's
    // axes and does not turn with the body.
    if (_dynamic && _mass != PHYSICS_INFINITY)
        ChipmunkAdapter::applyForceAtWorldPoint(_cpBody, force,
                                                ChipmunkAdapter::position(_cpBody) + offset);
}

void PhysicsBody::resetForces()
{
    ChipmunkAdapter::setForce(_cpBody, Vec2::ZERO);
    ChipmunkAdapter::setTorque(_cpBody, 0.0f);
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset)
{
    if (!PhysicsValueCheck::finite(impulse, kBodyWho, "impulse")
        || !PhysicsValueCheck::finite(offset, kBodyWho, "offset"))
        return;
    ChipmunkAdapter::applyImpulseAtWorldPoint(_cpBody, impulse,
                                              ChipmunkAdapter::position(_cpBody) + offset);
}

void PhysicsBody::applyTorque(float torque)
{
    if (!PhysicsValueCheck::finite(torque, kBodyWho, "torque"))
        return;
    ChipmunkAdapter::setTorque(_cpBody, torque);
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    // On a static body the call is dropped silently, before the value is looked at.
    if (_dynamic && PhysicsValueCheck::finite(velocity, kBodyWho, "velocity"))
        ChipmunkAdapter::setVelocity(_cpBody, velocity);
}

Vec2 PhysicsBody::getVelocity()
{
    return ChipmunkAdapter::velocity(_cpBody);
}

void PhysicsBody::setAngularVelocity(float velocity)
{
    if (_dynamic && PhysicsValueCheck::finite(velocity, kBodyWho, "angular velocity"))
        ChipmunkAdapter::setAngularVelocity(_cpBody, velocity);
}

float PhysicsBody::getAngularVelocity()
{
    return ChipmunkAdapter::angularVelocity(_cpBody);
}

Vec2 PhysicsBody::getVelocityAtLocalPoint(const Vec2& point)
{
    return ChipmunkAdapter::velocityAtLocalPoint(_cpBody, point);
}

Vec2 PhysicsBody::getVelocityAtWorldPoint(const Vec2& point)
{
    return ChipmunkAdapter::velocityAtWorldPoint(_cpBody, point);
}

void PhysicsBody::setVelocityLimit(float limit)
{
    // Infinity is allowed and means no limit. NaN needs its own test, as it compares false with
    // everything.
    if (std::isnan(limit) || limit < 0.0f)
    {
        log("%s: refused velocity limit %g", kBodyWho, limit);
        return;
    }
    // A sleeping body is woken so that the new limit takes effect on it.
    ChipmunkAdapter::activate(_cpBody);
    _velocityRule.velocityLimit = limit;
}

void PhysicsBody::setAngularVelocityLimit(float limit)
{
    if (std::isnan(limit) || limit < 0.0f)
    {
        log("%s: refused angular velocity limit %g", kBodyWho, limit);
        return;
    }
    ChipmunkAdapter::activate(_cpBody);
    _velocityRule.angularVelocityLimit = limit;
}

void PhysicsBody::setLinearDamping(float damping)
{
    if (!PhysicsValueCheck::finite(damping, kBodyWho, "linear damping"))
        return;
    _linearDamping = damping;
    // The flag covers both dampings, so clearing one must not switch off the other; update reads
    // it to skip undamped bodies.
    _dampingOn = _linearDamping != 0.0f || _angularDamping != 0.0f;
}

void PhysicsBody::setAngularDamping(float damping)
{
    if (!PhysicsValueCheck::finite(damping, kBodyWho, "angular damping"))
        return;
    _angularDamping = damping;
    _dampingOn = _linearDamping != 0.0f || _angularDamping != 0.0f;
}

void PhysicsBody::update(float delta)
{
    // Runs before the early return, so it also covers bodies without a node or damping.
    ChipmunkAdapter::stopIfRunaway(_cpBody, delta);
    // Setting a velocity wakes a body in the library, so a sleeping one is left alone.
    if (!_node || !_dampingOn || !_dynamic || ChipmunkAdapter::isSleeping(_cpBody))
        return;
    // Damping 2 over 0.1 s keeps 0.8 of the speed. Damping 20 would give -1 and is clamped to 0,
    // so the body stops instead of reversing; a negative damping cannot speed it up.
    const double linear = std::clamp(double(1.0f - _linearDamping * delta), 0.0, 1.0);
    const double angular = std::clamp(double(1.0f - _angularDamping * delta), 0.0, 1.0);
    const Vec2 velocity = getVelocity();
    ChipmunkAdapter::setVelocity(_cpBody,
                                 Vec2(float(velocity.x * linear), float(velocity.y * linear)));
    ChipmunkAdapter::setAngularVelocity(_cpBody, float(getAngularVelocity() * angular));
}

void PhysicsBody::setDynamic(bool dynamic)
{
    if (dynamic == _dynamic)
        return;
    // The flag changes now and the library's kind perhaps later. The queued change reads the flag
    // when it runs, so after several flips in one step the last one wins.
    _dynamic = dynamic;
    retain();
    whenUnlocked([this] {
        if (_dynamic)
        {
            // Picks the kinematic kind instead if the mass is infinite.
            applyMassToLibrary();
        }
        else
        {
            ChipmunkAdapter::setKind(_cpBody, ChipmunkAdapter::BodyKind::STATIC);
            // Goes straight to the adapter, because this class's own setters ignore a body that is
            // not dynamic.
            ChipmunkAdapter::setVelocity(_cpBody, Vec2::ZERO);
            ChipmunkAdapter::setAngularVelocity(_cpBody, 0.0f);
        }
        release();
    });
}

void PhysicsBody::setRotationEnable(bool enable)
{
    if (enable == _rotationEnabled)
        return;
    _rotationEnabled = enable;
    applyMomentToLibrary();
}

void PhysicsBody::setGravityEnable(bool enable)
{
    _velocityRule.gravity = enable;
}

void PhysicsBody::setEnable(bool enable)
{
    if (enable == _enabled)
        return;
    _enabled = enable;
    // Without a world only the flag is kept.
    if (!_world)
        return;
    if (enable)
        _world->addBodyOrDelay(this);
    else
        _world->removeBodyOrDelay(this);
}

void PhysicsBody::setResting(bool rest)
{
    if (!rest)
    {
        if (isResting())
            ChipmunkAdapter::activate(_cpBody);
        return;
    }
    // The library puts only dynamic bodies in a space to sleep, so the conditions are checked
    // before asking.
    if (!_enabled || !_dynamic || _mass == PHYSICS_INFINITY || !isInSpace())
    {
        log("%s: only an enabled dynamic body of finite mass in a world's space can rest",
            kBodyWho);
        return;
    }
    retain();
    whenUnlocked([this] {
        // By the time the space is unlocked the body may have left it, fallen asleep or changed
        // kind.
        if (!isResting() && isInSpace()
            && ChipmunkAdapter::kind(_cpBody) == ChipmunkAdapter::BodyKind::DYNAMIC)
            ChipmunkAdapter::sleep(_cpBody);
        release();
    });
}

bool PhysicsBody::isResting() const
{
    return ChipmunkAdapter::isSleeping(_cpBody);
}

// ---- placement ----

void PhysicsBody::reindexIfStatic()
{
    // The library does not refresh the index for static shapes at each step, so a moved static
    // body would go on colliding at its old place.
    if (!_dynamic && isInSpace())
    {
        retain();
        whenUnlocked([this] {
            // The body may have left the space while the change was waiting.
            if (isInSpace())
                ChipmunkAdapter::reindexBody(ChipmunkAdapter::spaceOf(_cpBody), _cpBody);
            release();
        });
    }
}

const Vec2& PhysicsBody::getPosition()
{
    // Until a position is set on the body, the node's world position is the answer.
    if (_positionNotSet)
    {
        if (_node && nodeOperations().worldPosition)
            _latestPosition = nodeOperations().worldPosition(_node);
        return _latestPosition;
    }
    const Vec2 position = ChipmunkAdapter::position(_cpBody);
    // The library holds the position plus the offset: at (15, 10) with offset (5, 0) this gives
    // (10, 10). The result is a reference to a member that the next call overwrites.
    _latestPosition.set(float(double(position.x) - _positionOffset.x),
                        float(double(position.y) - _positionOffset.y));
    return _latestPosition;
}

void PhysicsBody::setPosition(const Vec2& position)
{
    if (!PhysicsValueCheck::finite(position, kBodyWho, "position"))
        return;
    // The recorded position stays the one last exchanged with the node, so that a game moving the
    // body itself still brings the node along at the next visit.
    _positionNotSet = false;
    ChipmunkAdapter::setPosition(_cpBody, position + _positionOffset);
    reindexIfStatic();
}

float PhysicsBody::getRotation()
{
    if (_rotationNotSet)
    {
        if (_node && nodeOperations().worldRotation)
            _recordedRotation = nodeOperations().worldRotation(_node);
        return _recordedRotation;
    }
    const double angle = ChipmunkAdapter::angle(_cpBody);
    // While the library's angle is unchanged, the recorded degrees are returned as they were set,
    // without the rounding of a conversion there and back.
    if (angle != _recordedAngle)
    {
        _recordedAngle = angle;
        // Undoes setRotation: with offset 30, an angle of -pi/2 reads as 90 - 30 = 60 degrees.
        _recordedRotation = float(angle * -180.0 / M_PI - _rotationOffset);
    }
    return _recordedRotation;
}

void PhysicsBody::setRotation(float rotation)
{
    if (!PhysicsValueCheck::finite(rotation, kBodyWho, "rotation"))
        return;
    _rotationNotSet = false;
    _recordedRotation = rotation;
    // The inverse of the conversion in getRotation: 60 degrees with offset 30 gives -pi/2.
    _recordedAngle = (rotation + _rotationOffset) * kDegreesToAngle;
    ChipmunkAdapter::setAngle(_cpBody, _recordedAngle);
    reindexIfStatic();
}

void PhysicsBody::setScale(float scaleX, float scaleY)
{
    for (PhysicsShape* shape : _shapes)
        shape->setScale(scaleX, scaleY);
}

void PhysicsBody::setPositionOffset(const Vec2& offset)
{
    constexpr float kEpsilon = 1.1920929e-7f;
    if (!PhysicsValueCheck::finite(offset, kBodyWho, "position offset"))
        return;
    if (std::fabs(offset.x - _positionOffset.x) <= kEpsilon
        && std::fabs(offset.y - _positionOffset.y) <= kEpsilon)
        return;
    // Read under the old offset and written back under the new one, so the reported position stays
    // while the library body moves. At (10, 10), changing the offset from (0, 0) to (5, 0) moves
    // it to (15, 10).
    const Vec2 position = getPosition();
    _positionOffset = offset;
    setPosition(position);
}

void PhysicsBody::setRotationOffset(float offset)
{
    if (!PhysicsValueCheck::finite(offset, kBodyWho, "rotation offset"))
        return;
    // Changes of half a degree or less are ignored.
    if (std::fabs(_rotationOffset - offset) <= 0.5f)
        return;
    // As with the position offset, the reported rotation is kept and the library's angle changes.
    const float rotation = getRotation();
    _rotationOffset = offset;
    setRotation(rotation);
}

Vec2 PhysicsBody::world2Local(const Vec2& point)
{
    const Vec2 centre = ChipmunkAdapter::position(_cpBody);
    const double angle = ChipmunkAdapter::angle(_cpBody);
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = double(point.x) - centre.x, dy = double(point.y) - centre.y;
    // Rotates by the negative angle around the library's position, which includes the offset. With
    // centre (10, 0) and angle pi/2, the world point (10, 5) becomes (5, 0).
    return Vec2(float(dx * c + dy * s), float(dy * c - dx * s));
}

Vec2 PhysicsBody::local2World(const Vec2& point)
{
    const Vec2 centre = ChipmunkAdapter::position(_cpBody);
    const double angle = ChipmunkAdapter::angle(_cpBody);
    const double c = std::cos(angle), s = std::sin(angle);
    // The inverse of world2Local: with the same centre and angle, (5, 0) goes back to (10, 5).
    return Vec2(float(centre.x + point.x * c - point.y * s),
                float(centre.y + point.y * c + point.x * s));
}

// ---- filtering ----

void PhysicsBody::setCategoryBitmask(int bitmask)
{
    // Reaches only the shapes attached now; one added later keeps its own mask. The other filter
    // setters work the same way.
    for (PhysicsShape* shape : _shapes)
        shape->setCategoryBitmask(bitmask);
}

int PhysicsBody::getCategoryBitmask() const
{
    // The first shape answers for the whole body, even if the shapes differ; with no shape the
    // answer is -1, every bit set.
    return _shapes.empty() ? -1 : _shapes.front()->getCategoryBitmask();
}

void PhysicsBody::setContactTestBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes)
        shape->setContactTestBitmask(bitmask);
}

int PhysicsBody::getContactTestBitmask() const
{
    // Without shapes the answer is 0, no bit set, unlike the other two masks.
    return _shapes.empty() ? 0 : _shapes.front()->getContactTestBitmask();
}

void PhysicsBody::setCollisionBitmask(int bitmask)
{
    for (PhysicsShape* shape : _shapes)
        shape->setCollisionBitmask(bitmask);
}

int PhysicsBody::getCollisionBitmask() const
{
    return _shapes.empty() ? -1 : _shapes.front()->getCollisionBitmask();
}

void PhysicsBody::setGroup(int group)
{
    for (PhysicsShape* shape : _shapes)
        shape->setGroup(group);
}

int PhysicsBody::getGroup() const
{
    return _shapes.empty() ? 0 : _shapes.front()->getGroup();
}

} // namespace kite
