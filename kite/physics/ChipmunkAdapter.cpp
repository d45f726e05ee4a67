#include "kite/physics/ChipmunkAdapter.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>

namespace kite {

namespace {

cpVect toLibrary(const Vec2& point)
{
    return cpv(point.x, point.y);
}

Vec2 toEngine(const cpVect& point)
{
    return Vec2(static_cast<float>(point.x), static_cast<float>(point.y));
}

std::vector<cpVect> toLibrary(const Vec2* points, int count)
{
    std::vector<cpVect> converted;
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

cpBody* ChipmunkAdapter::sharedStaticBody()
{
    static cpBody* const body = cpBodyNewStatic();
    return body;
}

cpShape* ChipmunkAdapter::newCircle(cpBody* body, float radius, const Vec2& offset)
{
    return cpCircleShapeNew(body, radius, toLibrary(offset));
}

cpShape* ChipmunkAdapter::newPolygon(cpBody* body, const std::vector<Vec2>& clockwise)
{
    std::vector<cpVect> vertices = counterClockwise(clockwise);
    return cpPolyShapeNewRaw(body, static_cast<int>(vertices.size()), vertices.data(), 0.0);
}

cpShape* ChipmunkAdapter::newSegment(cpBody* body, const Vec2& a, const Vec2& b, float border)
{
    return cpSegmentShapeNew(body, toLibrary(a), toLibrary(b), border);
}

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

void ChipmunkAdapter::setCircle(cpShape* shape, float radius, const Vec2& offset)
{
    cpCircleShapeSetRadius(shape, radius);
    cpCircleShapeSetOffset(shape, toLibrary(offset));
}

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

void ChipmunkAdapter::wakeBody(cpShape* shape)
{
    cpBody* body = cpShapeGetBody(shape);
    if (body && cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC && cpBodyGetSpace(body))
        cpBodyActivate(body);
}

void ChipmunkAdapter::attach(cpShape* shape, cpBody* body)
{
    cpShapeSetBody(shape, body);
}

cpBody* ChipmunkAdapter::bodyOf(const cpShape* shape)
{
    return cpShapeGetBody(shape);
}

bool ChipmunkAdapter::contains(cpShape* shape, const Vec2& point)
{
    // A shape outside any space has not been placed yet; place it where its body stands.
    cpShapeCacheBB(shape);
    cpPointQueryInfo info;
    return cpShapePointQuery(shape, toLibrary(point), &info) < 0.0;
}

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
    return static_cast<float>(-cpAreaForPoly(count, vertices.data(), 0.0));
}

float ChipmunkAdapter::momentForPolygon(float mass, const Vec2* points, int count, const Vec2& offset)
{
    std::vector<cpVect> vertices = toLibrary(points, count);
    return static_cast<float>(cpMomentForPoly(mass, count, vertices.data(), toLibrary(offset), 0.0));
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
        cpVect sum = cpvzero;
        for (const cpVect& vertex : vertices)
            sum = cpvadd(sum, vertex);
        return toEngine(cpvmult(sum, 1.0 / count));
    }
    return toEngine(cpCentroidForPoly(count, vertices.data()));
}

} // namespace kite
