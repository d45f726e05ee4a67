/*
 * Puts the engine's physics calls onto Chipmunk, converting vectors and narrowing results to float
 * on the way. Shapes, bodies and spaces are created and freed as separate objects, and the add and
 * remove calls tie them together. Each body made here carries two callbacks that the library runs
 * during a step: one applies gravity and limits from the VelocityRule in the body's user data, the
 * other halts motion that has run out of range before the body is moved. A locked space refuses
 * additions and removals, so such work is handed to afterStep. Several methods reach into the
 * library's private structures and depend on their layout.
 */
#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/ChipmunkInternals.h"
#include "kite/physics/ChipmunkVectors.h"
#include "kite/runtime/Log.h"

#include <chipmunk/chipmunk_unsafe.h>
// The library's own internals, for emptying a space in one pass; the header declares them for C.
extern "C" {
#include <chipmunk/chipmunk_private.h>
}

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kite {

namespace {

using chipmunk_vectors::toEngine;
using chipmunk_vectors::toLibrary;

std::vector<cpVect> toLibrary(const Vec2* points, int count)
{
    std::vector<cpVect> converted;
    // A negative count would turn into a huge unsigned size here; it gives an empty list instead.
    converted.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i)
        converted.push_back(toLibrary(points[i]));
    return converted;
}

// The library wants counter-clockwise vertices; the engine keeps them clockwise.
std::vector<cpVect> counterClockwise(const std::vector<Vec2>& clockwise)
{
    std::vector<cpVect> converted;
    converted.reserve(clockwise.size());
    for (auto point = clockwise.rbegin(); point != clockwise.rend(); ++point)
        converted.push_back(toLibrary(*point));
    return converted;
}

} // namespace

// Made on the first call and shared by every caller after that, so no caller may free it.
cpBody* ChipmunkAdapter::sharedStaticBody()
{
    static cpBody* const body = cpBodyNewStatic();
    return body;
}

cpShape* ChipmunkAdapter::newCircle(cpBody* body, float radius, const Vec2& offset)
{
    return cpCircleShapeNew(body, radius, toLibrary(offset));
}

// The raw constructor builds no convex hull, so the vertices must already be convex. Reversal
// changes their numbering: of four vertices, engine index 0 is library index 3.
cpShape* ChipmunkAdapter::newPolygon(cpBody* body, const std::vector<Vec2>& clockwise)
{
    std::vector<cpVect> vertices = counterClockwise(clockwise);
    return cpPolyShapeNewRaw(body, static_cast<int>(vertices.size()), vertices.data(), 0.0);
}

cpShape* ChipmunkAdapter::newSegment(cpBody* body, const Vec2& a, const Vec2& b, float border)
{
    return cpSegmentShapeNew(body, toLibrary(a), toLibrary(b), border);
}

// The shape must be out of its space first; freeing does not take it out, and the space would keep
// a dangling pointer.
void ChipmunkAdapter::freeShape(cpShape* shape)
{
    cpShapeFree(shape);
}

float ChipmunkAdapter::circleRadius(const cpShape* shape)
{
    return static_cast<float>(cpCircleShapeGetRadius(shape));
}

Vec2 ChipmunkAdapter::circleOffset(const cpShape* shape)
{
    return toEngine(cpCircleShapeGetOffset(shape));
}

// Resizes the shape in place, so pointers to it stay valid. The library does not wake the body for
// this; wakeBody is there for that.
void ChipmunkAdapter::setCircle(cpShape* shape, float radius, const Vec2& offset)
{
    cpCircleShapeSetRadius(shape, radius);
    cpCircleShapeSetOffset(shape, toLibrary(offset));
}

// Needs convex vertices, as newPolygon does, and replaces the whole outline, so the number of
// vertices may change.
void ChipmunkAdapter::setPolygon(cpShape* shape, const std::vector<Vec2>& clockwise)
{
    std::vector<cpVect> vertices = counterClockwise(clockwise);
    cpPolyShapeSetVertsRaw(shape, static_cast<int>(vertices.size()), vertices.data());
}

Vec2 ChipmunkAdapter::segmentLocalA(const cpShape* shape)
{
    return toEngine(cpSegmentShapeGetA(shape));
}

Vec2 ChipmunkAdapter::segmentLocalB(const cpShape* shape)
{
    return toEngine(cpSegmentShapeGetB(shape));
}

// The world end points are cached in the shape and go stale when the body moves, so they are
// refreshed from the body before the read. The cast is unchecked: the shape must be a segment and
// must have a body.
Vec2 ChipmunkAdapter::segmentWorldA(cpShape* shape)
{
    cpShapeCacheBB(shape);
    return toEngine(reinterpret_cast<const cpSegmentShape*>(shape)->ta);
}

Vec2 ChipmunkAdapter::segmentWorldB(cpShape* shape)
{
    cpShapeCacheBB(shape);
    return toEngine(reinterpret_cast<const cpSegmentShape*>(shape)->tb);
}

void ChipmunkAdapter::setSegment(cpShape* shape, const Vec2& a, const Vec2& b)
{
    cpSegmentShapeSetEndpoints(shape, toLibrary(a), toLibrary(b));
}

// The filter is read first so that its categories and mask survive. Going through intptr_t keeps
// the sign: -1 is stored as a pointer-sized value with every bit set, and group turns it back into
// -1. Shapes in the same group do not collide, and 0 means no group.
void ChipmunkAdapter::setGroup(cpShape* shape, int group)
{
    cpShapeFilter filter = cpShapeGetFilter(shape);
    filter.group = static_cast<cpGroup>(static_cast<intptr_t>(group));
    cpShapeSetFilter(shape, filter);
}

int ChipmunkAdapter::group(const cpShape* shape)
{
    return static_cast<int>(static_cast<intptr_t>(cpShapeGetFilter(shape).group));
}

void ChipmunkAdapter::setElasticity(cpShape* shape, float elasticity)
{
    cpShapeSetElasticity(shape, elasticity);
}

void ChipmunkAdapter::setFriction(cpShape* shape, float friction)
{
    cpShapeSetFriction(shape, friction);
}

// Sleep is something a space does to dynamic bodies, so a shape with no body, with a body of
// another kind or with one outside any space is left as it is.
void ChipmunkAdapter::wakeBody(cpShape* shape)
{
    cpBody* body = cpShapeGetBody(shape);
    if (body && cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC && cpBodyGetSpace(body))
        cpBodyActivate(body);
}

// The library refuses to change the body of a shape that is in a space, so take the shape out
// first.
void ChipmunkAdapter::attach(cpShape* shape, cpBody* body)
{
    cpShapeSetBody(shape, body);
}

bool ChipmunkAdapter::contains(cpShape* shape, const Vec2& point)
{
    // A shape outside any space has not been placed yet; place it where its body stands.
    cpShapeCacheBB(shape);
    // The query returns a signed distance, negative inside the outline, so a point exactly on the
    // edge does not count as contained.
    cpPointQueryInfo info;
    return cpShapePointQuery(shape, toLibrary(point), &info) < 0.0;
}

// The inner radius of 0 makes this a full disc rather than a ring.
float ChipmunkAdapter::areaForCircle(float radius)
{
    return static_cast<float>(cpAreaForCircle(0.0, radius));
}

float ChipmunkAdapter::momentForCircle(float mass, float radius, const Vec2& offset)
{
    return static_cast<float>(cpMomentForCircle(mass, 0.0, radius, toLibrary(offset)));
}

float ChipmunkAdapter::areaForPolygon(const Vec2* points, int count)
{
    // This library counts counter-clockwise areas as positive; the engine counts clockwise ones.
    std::vector<cpVect> vertices = toLibrary(points, count);
    // The clockwise unit square (0,0), (0,1), (1,1), (1,0) is -1 to the library and 1 here; the
    // same points in the opposite order give -1.
    return static_cast<float>(-cpAreaForPoly(count, vertices.data(), 0.0));
}

float ChipmunkAdapter::momentForPolygon(float mass, const Vec2* points, int count,
                                        const Vec2& offset)
{
    // The order needs no reversal here: winding flips the sign of both sums that the library
    // divides, and the two cancel.
    std::vector<cpVect> vertices = toLibrary(points, count);
    return static_cast<float>(
        cpMomentForPoly(mass, count, vertices.data(), toLibrary(offset), 0.0));
}

Vec2 ChipmunkAdapter::centroidForPolygon(const Vec2* points, int count)
{
    if (count <= 0)
        return Vec2::ZERO;
    std::vector<cpVect> vertices = toLibrary(points, count);
    // The library divides by the area; points on one line (an edge chain, a segment) have none, so
    // their centre is their mean.
    if (cpAreaForPoly(count, vertices.data(), 0.0) == 0.0)
    {
        // Points (0,0), (3,0) and (6,0) sum to (9,0), and a third of that is (3,0).
        cpVect sum = cpvzero;
        for (const cpVect& vertex : vertices)
            sum = cpvadd(sum, vertex);
        return toEngine(cpvmult(sum, 1.0 / count));
    }
    return toEngine(cpCentroidForPoly(count, vertices.data()));
}

// ---- bodies ----

namespace {

// Scales without turning: (6, 8) with limit 5 is 10 long, is halved and becomes (3, 4). A zero
// vector is not longer than a limit of 0 or more, so it does not reach the division.
cpVect clampLength(cpVect v, float limit)
{
    const cpFloat length = cpvlength(v);
    return length > limit ? cpvmult(v, limit / length) : v;
}

// Null for a body that has had no rule set; callers must check.
ChipmunkAdapter::VelocityRule* ruleOf(cpBody* body)
{
    return static_cast<ChipmunkAdapter::VelocityRule*>(cpBodyGetUserData(body));
}

// The engine keeps positions in floats: a body farther out than a float reaches, or moving faster
// than that in a second, has run away. False for NaN too.
constexpr cpFloat kFarthest = std::numeric_limits<float>::max();

bool inRange(cpFloat value)
{
    return std::fabs(value) <= kFarthest;
}

bool inRange(cpVect value)
{
    return inRange(value.x) && inRange(value.y);
}

// Gravity only when the body wants it; a kinematic body (a dynamic one of infinite mass) is not
// integrated by the library, so it falls here; then the engine's limits.
void integrateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt)
{
    const ChipmunkAdapter::VelocityRule* rule = ruleOf(body);
    // A body without a rule gets the space's gravity.
    const cpVect pull = rule && !rule->gravity ? cpvzero : gravity;
    if (cpBodyGetType(body) == CP_BODY_TYPE_KINEMATIC)
    {
        // Damping first, then gravity, in the library's order: velocity (0, -10), damping 1,
        // gravity (0, -100) and dt 0.1 give (0, -20). Mass plays no part.
        cpBodySetVelocity(body,
                          cpvadd(cpvmult(cpBodyGetVelocity(body), damping), cpvmult(pull, dt)));
        cpBodySetAngularVelocity(body, cpBodyGetAngularVelocity(body) * damping);
    }
    else
    {
        cpBodyUpdateVelocity(body, pull, damping, dt);
    }
    if (!rule)
        return;
    // PHYSICS_INFINITY stands for no limit. The limits come after integration, so they also cap
    // what gravity and forces added in this step.
    if (rule->velocityLimit < PHYSICS_INFINITY)
        cpBodySetVelocity(body, clampLength(cpBodyGetVelocity(body), rule->velocityLimit));
    if (rule->angularVelocityLimit < PHYSICS_INFINITY)
    {
        const cpFloat limit = rule->angularVelocityLimit;
        // The limit must not be negative, since std::clamp needs its low end to be no higher than
        // its high end.
        cpBodySetAngularVelocity(body, std::clamp(cpBodyGetAngularVelocity(body), -limit, limit));
    }
}

// What a game did to the body since the last step (an impulse too big for its mass) is checked
// before the library moves the body.
void integratePosition(cpBody* body, cpFloat dt)
{
    // If the check stops the body, its velocities are zero by the time of the update below, so it
    // stays where it is.
    ChipmunkAdapter::stopIfRunaway(body, static_cast<float>(dt));
    cpBodyUpdatePosition(body, dt);
}

cpBodyType libraryKind(ChipmunkAdapter::BodyKind kind)
{
    switch (kind)
    {
    case ChipmunkAdapter::BodyKind::KINEMATIC:
        return CP_BODY_TYPE_KINEMATIC;
    case ChipmunkAdapter::BodyKind::STATIC:
        return CP_BODY_TYPE_STATIC;
    default:
        return CP_BODY_TYPE_DYNAMIC;
    }
}

} // namespace

// Tries the coming move without making it. The bias velocities, which the library uses to push
// overlapping shapes apart, are included because the position update adds them too. Position is
// tested after the move: x at 3e38 moving at 1e38 for one second would reach 4e38, past the float
// range, although either number alone fits. The angle need only stay finite, as it is kept and
// handed out as a double.
void ChipmunkAdapter::stopIfRunaway(cpBody* body, float delta)
{
    const cpVect move = cpvmult(cpvadd(body->v, body->v_bias), delta);
    const cpFloat turn = (body->w + body->w_bias) * delta;
    if (inRange(body->v) && inRange(body->v_bias) && inRange(body->w) && inRange(body->w_bias)
        && inRange(cpvadd(body->p, move)) && std::isfinite(body->a + turn))
        return;
    // Force and torque go too, or the next velocity update would set the body off again.
    body->v = body->v_bias = body->f = cpvzero;
    body->w = body->w_bias = body->t = 0.0;
    VelocityRule* rule = ruleOf(body);
    // The flag keeps a body that is stopped repeatedly from logging at every step. A body without
    // a rule is stopped silently.
    if (rule && !rule->ranAway)
    {
        rule->ranAway = true;
        log("PhysicsBody: stopped a body whose motion ran beyond what can be simulated");
    }
}

// Returns null when the library cannot allocate. Until setVelocityRule is called, the velocity
// callback finds no rule and applies plain gravity without limits.
cpBody* ChipmunkAdapter::newBody(float mass, float moment)
{
    cpBody* body = cpBodyNew(mass, moment);
    if (!body)
        return nullptr;
    cpBodySetVelocityUpdateFunc(body, integrateVelocity);
    cpBodySetPositionUpdateFunc(body, integratePosition);
    return body;
}

void ChipmunkAdapter::freeBody(cpBody* body)
{
    cpBodyFree(body);
}

// Keeps the pointer, not a copy, so the rule must live as long as the body uses it. It occupies
// the body's user data, which therefore cannot hold anything else.
void ChipmunkAdapter::setVelocityRule(cpBody* body, VelocityRule* rule)
{
    cpBodySetUserData(body, rule);
}

ChipmunkAdapter::BodyKind ChipmunkAdapter::kind(const cpBody* body)
{
    // The library's getter takes a non-const body, hence the cast.
    switch (cpBodyGetType(const_cast<cpBody*>(body)))
    {
    case CP_BODY_TYPE_KINEMATIC:
        return BodyKind::KINEMATIC;
    case CP_BODY_TYPE_STATIC:
        return BodyKind::STATIC;
    default:
        return BodyKind::DYNAMIC;
    }
}

void ChipmunkAdapter::setKind(cpBody* body, BodyKind kind)
{
    if (cpBodyGetType(body) == libraryKind(kind))
        return;
    // The library stops every body it makes kinematic.
    const cpVect velocity = cpBodyGetVelocity(body);
    // Saved before the change, because the kinematic branch below has to put both velocities back.
    const cpFloat spin = cpBodyGetAngularVelocity(body);
    // On a change to dynamic the library works out mass and moment from the shapes again, so
    // values set by hand before this call must be set once more. A body made static is left at
    // rest.
    cpBodySetType(body, libraryKind(kind));
    if (kind == BodyKind::KINEMATIC)
    {
        cpBodySetVelocity(body, velocity);
        cpBodySetAngularVelocity(body, spin);
    }
}

// The library accepts this for dynamic bodies, with a finite mass that is not negative.
void ChipmunkAdapter::setMass(cpBody* body, float mass)
{
    cpBodySetMass(body, mass);
}

// An infinite moment keeps forces and contacts from turning the body.
void ChipmunkAdapter::setMoment(cpBody* body, float moment)
{
    cpBodySetMoment(body, moment);
}

float ChipmunkAdapter::moment(const cpBody* body)
{
    return static_cast<float>(cpBodyGetMoment(body));
}

Vec2 ChipmunkAdapter::position(const cpBody* body)
{
    return toEngine(cpBodyGetPosition(body));
}

// The shapes keep their old place in the space's index until they are refreshed. A step does that
// for moving bodies but not for static ones, which need reindexBody.
void ChipmunkAdapter::setPosition(cpBody* body, const Vec2& position)
{
    cpBodySetPosition(body, toLibrary(position));
}

double ChipmunkAdapter::angle(const cpBody* body)
{
    return cpBodyGetAngle(body);
}

void ChipmunkAdapter::setAngle(cpBody* body, double angle)
{
    cpBodySetAngle(body, angle);
}

Vec2 ChipmunkAdapter::velocity(const cpBody* body)
{
    return toEngine(cpBodyGetVelocity(body));
}

void ChipmunkAdapter::setVelocity(cpBody* body, const Vec2& velocity)
{
    cpBodySetVelocity(body, toLibrary(velocity));
}

float ChipmunkAdapter::angularVelocity(const cpBody* body)
{
    return static_cast<float>(cpBodyGetAngularVelocity(body));
}

void ChipmunkAdapter::setAngularVelocity(cpBody* body, float velocity)
{
    cpBodySetAngularVelocity(body, velocity);
}

Vec2 ChipmunkAdapter::force(const cpBody* body)
{
    return toEngine(cpBodyGetForce(body));
}

void ChipmunkAdapter::setForce(cpBody* body, const Vec2& force)
{
    cpBodySetForce(body, toLibrary(force));
}

float ChipmunkAdapter::torque(const cpBody* body)
{
    return static_cast<float>(cpBodyGetTorque(body));
}

void ChipmunkAdapter::setTorque(cpBody* body, float torque)
{
    cpBodySetTorque(body, torque);
}

// A point away from the centre of gravity adds torque as well. The force accumulates until the
// next velocity update uses it.
void ChipmunkAdapter::applyForceAtWorldPoint(cpBody* body, const Vec2& force, const Vec2& point)
{
    cpBodyApplyForceAtWorldPoint(body, toLibrary(force), toLibrary(point));
}

// Changes the velocity at once rather than over a step: an impulse of 10 through the centre of a
// body of mass 2 adds 5.
void ChipmunkAdapter::applyImpulseAtWorldPoint(cpBody* body, const Vec2& impulse, const Vec2& point)
{
    cpBodyApplyImpulseAtWorldPoint(body, toLibrary(impulse), toLibrary(point));
}

// Includes the part due to spin: a body at rest but turning at 2 radians a second, unrotated,
// gives (0, 6) at a point (3, 0) from its centre.
Vec2 ChipmunkAdapter::velocityAtLocalPoint(const cpBody* body, const Vec2& point)
{
    return toEngine(cpBodyGetVelocityAtLocalPoint(body, toLibrary(point)));
}

Vec2 ChipmunkAdapter::velocityAtWorldPoint(const cpBody* body, const Vec2& point)
{
    return toEngine(cpBodyGetVelocityAtWorldPoint(body, toLibrary(point)));
}

bool ChipmunkAdapter::isSleeping(const cpBody* body)
{
    return cpBodyIsSleeping(body);
}

// The body must be dynamic and in a space, and the space must not be locked.
void ChipmunkAdapter::sleep(cpBody* body)
{
    // Sleeping costs the space a walk over its contacts and joints at every step, so it starts
    // with the first body put to rest; the threshold still lets no body doze off by itself.
    cpSpace* space = cpBodyGetSpace(body);
    // The library refuses to put a body to sleep while the threshold is infinite, so this has to
    // come before cpBodySleep.
    if (cpSpaceGetSleepTimeThreshold(space) == INFINITY)
        cpSpaceSetSleepTimeThreshold(space, 1e300);
    cpBodySleep(body);
}

void ChipmunkAdapter::activate(cpBody* body)
{
    cpBodyActivate(body);
}

cpSpace* ChipmunkAdapter::spaceOf(const cpBody* body)
{
    return cpBodyGetSpace(body);
}

// ---- spaces ----

cpSpace* ChipmunkAdapter::newSpace(const Vec2& gravity)
{
    cpSpace* space = cpSpaceNew();
    if (!space)
        return nullptr;
    cpSpaceSetGravity(space, toLibrary(gravity));
    return space;
}

// Frees the space but not the bodies and shapes added to it; take them out first, as emptySpace
// does.
void ChipmunkAdapter::freeSpace(cpSpace* space)
{
    cpSpaceFree(space);
}

// Takes every shape and body out without freeing them, so their owners still have to. The order
// matters: wake the bodies, end the contacts, unlink the shapes, then remove the bodies. The space
// must not be locked on entry.
void ChipmunkAdapter::emptySpace(cpSpace* space)
{
    // Sleeping bodies keep their shapes among the static ones and their contacts apart: awake,
    // every body and contact is where the passes below look.
    std::vector<cpBody*> bodies;
    // Collected into a list first, because the walk locks the space and waking a body changes the
    // very lists being walked.
    cpSpaceEachBody(
        space,
        [](cpBody* body, void* list) { static_cast<std::vector<cpBody*>*>(list)->push_back(body); },
        &bodies);
    for (cpBody* body : bodies)
        cpBodyActivate(body);

    // What the library does to each contact of a shape it lets go, done to all of them at once.
    cpSpaceLock(space);
    // The callback returns cpFalse for each element, which makes the filter drop it, so the table
    // ends up empty. The lock keeps separate callbacks from changing the space in the middle of
    // the walk.
    cpHashSetFilter(
        space->cachedArbiters,
        [](void* element, void* data) -> cpBool {
            auto* arbiter = static_cast<cpArbiter*>(element);
            auto* owner = static_cast<cpSpace*>(data);
            // A cached contact has already reported its separation; the others report it now, so
            // listeners hear the end of each contact once.
            if (arbiter->state != CP_ARBITER_STATE_CACHED)
            {
                arbiter->state = CP_ARBITER_STATE_INVALIDATED;
                cpCollisionHandler* handler = arbiter->handler;
                handler->separateFunc(arbiter, owner, handler->userData);
            }
            // Unlinks the contact from the lists of both its bodies before it goes to the pool for
            // reuse; otherwise they would point at a recycled contact.
            cpArbiterUnthread(arbiter);
            cpArrayPush(owner->pooledArbiters, arbiter);
            return cpFalse;
        },
        space);
    // These entries point at contacts that are now in the pool.
    space->arbiters->num = 0;
    // Passing cpTrue runs the callbacks put off during the lock. They may take shapes out
    // themselves, which is why the shapes are gathered after this point.
    cpSpaceUnlock(space, cpTrue);

    // With no contact left, a shape leaves its index and its body as the library's removal would
    // have it, without that removal's look through the (now empty but still large) contact table.
    std::vector<cpShape*> shapes;
    cpSpaceEachShape(
        space,
        [](cpShape* shape, void* list) {
            static_cast<std::vector<cpShape*>*>(list)->push_back(shape);
        },
        &shapes);
    for (cpShape* shape : shapes)
    {
        cpBody* body = shape->body;
        // Kinematic shapes share the dynamic index; with every body awake, the body type alone
        // tells where a shape is.
        const bool isStatic = cpBodyGetType(body) == CP_BODY_TYPE_STATIC;
        cpBodyRemoveShape(body, shape);
        // The index finds the shape by its hashid, so the id may be cleared only after this call.
        cpSpatialIndexRemove(isStatic ? space->staticShapes : space->dynamicShapes, shape,
                             shape->hashid);
        shape->space = nullptr;
        shape->hashid = 0;
    }
    // The first body of a list is found at once, where a search for another runs through it; the
    // space's own static body stays.
    for (cpArray* list : {space->dynamicBodies, space->staticBodies})
    {
        // Counts the bodies left in place at the front. Removal fills the gap with the last entry,
        // so the same position is read again: from A, B, C, taking A puts C first, then C goes,
        // then B.
        int kept = 0;
        while (list->num > kept)
        {
            auto* body = static_cast<cpBody*>(list->arr[kept]);
            if (body == cpSpaceGetStaticBody(space))
                ++kept;
            else
                cpSpaceRemoveBody(space, body);
        }
    }
}

void ChipmunkAdapter::setGravity(cpSpace* space, const Vec2& gravity)
{
    cpSpaceSetGravity(space, toLibrary(gravity));
}

void ChipmunkAdapter::step(cpSpace* space, float delta)
{
    cpSpaceStep(space, delta);
}

// True during a step and inside query callbacks, when bodies and shapes cannot be added or
// removed.
bool ChipmunkAdapter::isLocked(cpSpace* space)
{
    return cpSpaceIsLocked(space);
}

void ChipmunkAdapter::addBody(cpSpace* space, cpBody* body)
{
    cpSpaceAddBody(space, body);
}

void ChipmunkAdapter::removeBody(cpSpace* space, cpBody* body)
{
    cpSpaceRemoveBody(space, body);
}

bool ChipmunkAdapter::containsBody(cpSpace* space, cpBody* body)
{
    return cpSpaceContainsBody(space, body);
}

void ChipmunkAdapter::addShape(cpSpace* space, cpShape* shape)
{
    cpSpaceAddShape(space, shape);
}

void ChipmunkAdapter::removeShape(cpSpace* space, cpShape* shape)
{
    cpSpaceRemoveShape(space, shape);
}

bool ChipmunkAdapter::containsShape(cpSpace* space, cpShape* shape)
{
    return cpSpaceContainsShape(space, shape);
}

// Needed after moving a body by hand if queries are to find its shapes in the new place before the
// next step.
void ChipmunkAdapter::reindexBody(cpSpace* space, cpBody* body)
{
    cpSpaceReindexShapesForBody(space, body);
}

// Runs the callback once the space unlocks. The library keeps one callback per key, so a second
// request with the same key is dropped and the first one stands. The data stays the caller's in
// both cases.
void ChipmunkAdapter::afterStep(cpSpace* space, void (*callback)(void* data), void* key, void* data)
{
    struct Trampoline
    {
        // The library passes a single data pointer, so callback and data travel as a heap pair,
        // which is deleted here after its one use.
        static void run(cpSpace*, void*, void* packed)
        {
            auto* call = static_cast<std::pair<void (*)(void*), void*>*>(packed);
            call->first(call->second);
            delete call;
        }
    };
    auto* packed = new std::pair<void (*)(void*), void*>(callback, data);
    // On refusal the trampoline will not run, so the pair is deleted here instead.
    if (!cpSpaceAddPostStepCallback(space, Trampoline::run, key, packed))
        delete packed;
}

namespace {

using ShapeReport = std::function<void(cpShape*)>;
using SegmentReport = std::function<void(cpShape*, const Vec2&, float)>;

// The pointer leads to the caller's own function object, which outlives the query because the
// query finishes before it returns.
void reportShape(cpShape* shape, void* report)
{
    (*static_cast<const ShapeReport*>(report))(shape);
}

} // namespace

// Reports each shape the line meets, in no order of distance. The fraction runs from start to end:
// from (0, 0) to (10, 0), a hit at x = 4 gives 0.4. The space is locked while report runs, so
// removals there must go through afterStep.
void ChipmunkAdapter::segmentQuery(
    cpSpace* space, const Vec2& start, const Vec2& end,
    const std::function<void(cpShape*, const Vec2& normal, float fraction)>& report)
{
    cpSpaceSegmentQuery(
        space, toLibrary(start), toLibrary(end), 0.0, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpVect normal, cpFloat alpha, void* data) {
            (*static_cast<const SegmentReport*>(data))(shape, toEngine(normal),
                                                       static_cast<float>(alpha));
        },
        const_cast<SegmentReport*>(&report));
}

void ChipmunkAdapter::boxQuery(cpSpace* space, float left, float bottom, float right, float top,
                               const std::function<void(cpShape*)>& report)
{
    // Compares bounding boxes, not outlines, so a rotated or round shape can be reported although
    // the box touches just an empty corner of its bounds.
    cpSpaceBBQuery(
        space, cpBBNew(left, bottom, right, top), CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, void* data) { reportShape(shape, data); },
        const_cast<ShapeReport*>(&report));
}

void ChipmunkAdapter::pointQuery(cpSpace* space, const Vec2& point,
                                 const std::function<void(cpShape*)>& report)
{
    // With a maximum distance of 0, a shape is reported when the point lies inside it, not when it
    // lies on the edge.
    cpSpacePointQuery(
        space, toLibrary(point), 0.0, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpFloat, cpVect, void* data) { reportShape(shape, data); },
        const_cast<ShapeReport*>(&report));
}

// The maximum distance of 0 limits this to shapes that contain the point. Of several, the one with
// the most negative distance wins, the one the point is deepest in; null when there is none.
cpShape* ChipmunkAdapter::nearestShape(cpSpace* space, const Vec2& point)
{
    cpPointQueryInfo info;
    return cpSpacePointQueryNearest(space, toLibrary(point), 0.0, CP_SHAPE_FILTER_ALL, &info);
}

} // namespace kite
