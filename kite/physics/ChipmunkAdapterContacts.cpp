/*
 * Forwards the library's contact events to the engine's handler, reads and adjusts the arbiters
 * that come with them, and converts shapes to world space for the debug view. The address of the
 * engine's handler travels as the library's user data; small forwarding functions cast it back and
 * call the engine's function with its own data. Installing the handler has to come before a solve
 * stage is switched on, because the forwarding functions read that address.
 */
#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/ChipmunkInternals.h"
#include "kite/physics/ChipmunkVectors.h"

namespace kite {

namespace {

using chipmunk_vectors::toEngine;
using chipmunk_vectors::toLibrary;

// The cast holds because installContactHandler stores exactly this type as the user data.
const ChipmunkAdapter::ContactHandler& handlerOf(cpDataPointer handler)
{
    return *static_cast<const ChipmunkAdapter::ContactHandler*>(handler);
}

// False makes the library ignore the pair until it separates. The handler's begin and separate are
// called without a null check, so it must provide both.
cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer handler)
{
    return handlerOf(handler).begin(arbiter, handlerOf(handler).data);
}

// False drops the contacts for this step only. The handler's function may be null as long as
// setSolveStages keeps this stage off.
cpBool preSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer handler)
{
    return handlerOf(handler).preSolve(arbiter, handlerOf(handler).data);
}

void postSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer handler)
{
    handlerOf(handler).postSolve(arbiter, handlerOf(handler).data);
}

void separate(cpArbiter* arbiter, cpSpace*, cpDataPointer handler)
{
    handlerOf(handler).separate(arbiter, handlerOf(handler).data);
}

// What the space does at the solve stages nobody hears.
cpBool solveAlways(cpArbiter*, cpSpace*, cpDataPointer)
{
    // False would discard the contacts, so bodies would pass through each other whenever nobody
    // listens.
    return cpTrue;
}

void solvedQuietly(cpArbiter*, cpSpace*, cpDataPointer)
{
}

} // namespace

// The space's own default handler takes the engine's functions. The library's way to install one
// also turns on its wildcard handlers, which cost two more handler look-ups for every touching
// pair at every step; the engine registers no other handler, so it needs none of them.
void ChipmunkAdapter::installContactHandler(cpSpace* space, const ContactHandler* handler)
{
    cpCollisionHandler& installed = space->defaultHandler;
    installed.beginFunc = begin;
    installed.separateFunc = separate;
    // The library's field is not const; handlerOf gives the const back, so the handler is not
    // written through it.
    installed.userData = const_cast<ContactHandler*>(handler);
    // Both stages start off, so installing again also means switching the wanted stages on again.
    setSolveStages(space, false, false);
}

void ChipmunkAdapter::setSolveStages(cpSpace* space, bool preSolveOn, bool postSolveOn)
{
    cpCollisionHandler& installed = space->defaultHandler;
    // Plain preSolve and postSolve are the forwarding functions above; parameters of the same
    // names would hide them.
    installed.preSolveFunc = preSolveOn ? preSolve : solveAlways;
    installed.postSolveFunc = postSolveOn ? postSolve : solvedQuietly;
}

void ChipmunkAdapter::arbiterShapes(cpArbiter* arbiter, cpShape*& a, cpShape*& b)
{
    cpArbiterGetShapes(arbiter, &a, &b);
}

void* ChipmunkAdapter::arbiterUserData(cpArbiter* arbiter)
{
    return cpArbiterGetUserData(arbiter);
}

void ChipmunkAdapter::setArbiterUserData(cpArbiter* arbiter, void* data)
{
    cpArbiterSetUserData(arbiter, data);
}

int ChipmunkAdapter::contactCount(cpArbiter* arbiter)
{
    return cpArbiterGetCount(arbiter);
}

Vec2 ChipmunkAdapter::contactPoint(cpArbiter* arbiter, int index)
{
    // With (10, 4) on one shape and (10, 6) on the other, the result is (10, 5). The index runs
    // from 0 to contactCount - 1.
    return toEngine(
        cpvlerp(cpArbiterGetPointA(arbiter, index), cpArbiterGetPointB(arbiter, index), 0.5));
}

Vec2 ChipmunkAdapter::contactNormal(cpArbiter* arbiter)
{
    return toEngine(cpArbiterGetNormal(arbiter));
}

float ChipmunkAdapter::arbiterRestitution(cpArbiter* arbiter)
{
    return static_cast<float>(cpArbiterGetRestitution(arbiter));
}

// The library works this out afresh from the two shapes at each step they touch, so an override
// lasts for one step and belongs in pre-solve. The same goes for friction and surface velocity.
void ChipmunkAdapter::setArbiterRestitution(cpArbiter* arbiter, float restitution)
{
    cpArbiterSetRestitution(arbiter, restitution);
}

float ChipmunkAdapter::arbiterFriction(cpArbiter* arbiter)
{
    return static_cast<float>(cpArbiterGetFriction(arbiter));
}

void ChipmunkAdapter::setArbiterFriction(cpArbiter* arbiter, float friction)
{
    cpArbiterSetFriction(arbiter, friction);
}

Vec2 ChipmunkAdapter::arbiterSurfaceVelocity(cpArbiter* arbiter)
{
    return toEngine(cpArbiterGetSurfaceVelocity(arbiter));
}

void ChipmunkAdapter::setArbiterSurfaceVelocity(cpArbiter* arbiter, const Vec2& velocity)
{
    cpArbiterSetSurfaceVelocity(arbiter, toLibrary(velocity));
}

void ChipmunkAdapter::ignore(cpArbiter* arbiter)
{
    cpArbiterIgnore(arbiter);
}

// ---- shapes in world space ----

ChipmunkAdapter::ShapeKind ChipmunkAdapter::shapeKind(const cpShape* shape)
{
    switch (shape->klass->type)
    {
    case CP_CIRCLE_SHAPE:
        return ShapeKind::CIRCLE;
    case CP_SEGMENT_SHAPE:
        return ShapeKind::SEGMENT;
    // The library has just these three shape classes, so what remains is a polygon.
    default:
        return ShapeKind::POLYGON;
    }
}

Vec2 ChipmunkAdapter::circleWorldCenter(const cpShape* shape)
{
    return toEngine(cpBodyLocalToWorld(cpShapeGetBody(shape), cpCircleShapeGetOffset(shape)));
}

float ChipmunkAdapter::segmentRadius(const cpShape* shape)
{
    return static_cast<float>(cpSegmentShapeGetRadius(shape));
}

// The points come in the library's winding, the reverse of the clockwise one newPolygon takes.
std::vector<Vec2> ChipmunkAdapter::polygonWorldPoints(const cpShape* shape)
{
    const cpBody* body = cpShapeGetBody(shape);
    const int count = cpPolyShapeGetCount(shape);
    std::vector<Vec2> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.push_back(toEngine(cpBodyLocalToWorld(body, cpPolyShapeGetVert(shape, i))));
    return points;
}

Vec2 ChipmunkAdapter::localToWorld(const cpBody* body, const Vec2& point)
{
    return toEngine(cpBodyLocalToWorld(body, toLibrary(point)));
}

} // namespace kite
