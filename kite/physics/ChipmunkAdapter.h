#pragma once

#include "kite/runtime/Vec2.h"

#include <cstdint>
#include <vector>

struct cpBody;
struct cpShape;

namespace kite {

// Every call into the Chipmunk library goes through here, so the physics classes speak the engine's
// single-precision types and the library's version differences stay in one file. Functions that
// take points convert them field by field to the library's doubles.
class ChipmunkAdapter
{
public:
    // The static body every library shape rests on while its engine shape belongs to no body.
    static cpBody* sharedStaticBody();

    static cpShape* newCircle(cpBody* body, float radius, const Vec2& offset);
    // The points are clockwise, as the engine keeps them; the library receives them reversed.
    static cpShape* newPolygon(cpBody* body, const std::vector<Vec2>& clockwise);
    static cpShape* newSegment(cpBody* body, const Vec2& a, const Vec2& b, float border);
    static void freeShape(cpShape* shape);

    static float circleRadius(const cpShape* shape);
    static Vec2 circleOffset(const cpShape* shape);
    static void setCircle(cpShape* shape, float radius, const Vec2& offset);
    static void setPolygon(cpShape* shape, const std::vector<Vec2>& clockwise);
    static Vec2 segmentLocalA(const cpShape* shape);
    static Vec2 segmentLocalB(const cpShape* shape);
    // The end points in world space where the library placed them for the shape's body.
    static Vec2 segmentWorldA(cpShape* shape);
    static Vec2 segmentWorldB(cpShape* shape);
    static void setSegment(cpShape* shape, const Vec2& a, const Vec2& b);

    // A negative group keeps the library from colliding two shapes of the same group.
    static void setGroup(cpShape* shape, int group);
    static int group(const cpShape* shape);
    static void setElasticity(cpShape* shape, float elasticity);
    static void setFriction(cpShape* shape, float friction);
    // Wakes the body the shape is attached to, when it is a body that can sleep.
    static void wakeBody(cpShape* shape);
    static void attach(cpShape* shape, cpBody* body);
    static cpBody* bodyOf(const cpShape* shape);
    // Whether the point in world space lies inside the shape.
    static bool contains(cpShape* shape, const Vec2& point);

    static float areaForCircle(float radius);
    static float momentForCircle(float mass, float radius, const Vec2& offset);
    // Positive for clockwise points.
    static float areaForPolygon(const Vec2* points, int count);
    static float momentForPolygon(float mass, const Vec2* points, int count, const Vec2& offset);
    static Vec2 centroidForPolygon(const Vec2* points, int count);
};

} // namespace kite
