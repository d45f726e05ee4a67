/*
 * Builds a two-point edge through the same initOutline as the closed outline, but with false, so
 * no segment runs back from b to a. The end points are read from the library's segment.
 */
#include "kite/physics/PhysicsShapeEdgeSegment.h"

#include "kite/physics/ChipmunkAdapter.h"

#include <new>

namespace kite {

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(const Vec2& a, const Vec2& b,
                                                         const PhysicsMaterial& material,
                                                         float border)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeSegment();
    return adopt(shape, shape && shape->init(a, b, material, border));
}

bool PhysicsShapeEdgeSegment::init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                   float border)
{
    _type = Type::EDGESEGMENT;
    const Vec2 ends[] = {a, b};
    return initOutline(ends, 2, false, border, material);
}

Vec2 PhysicsShapeEdgeSegment::getPointA() const
{
    // front() needs a shape whose init succeeded, as an empty list has no first element.
    return ChipmunkAdapter::segmentWorldA(_chipmunkShapes.front());
}

Vec2 PhysicsShapeEdgeSegment::getPointB() const
{
    return ChipmunkAdapter::segmentWorldB(_chipmunkShapes.front());
}

Vec2 PhysicsShapeEdgeSegment::getCenter()
{
    // Halving the sum gives the midpoint: ends (0, 0) and (10, 4) give (5, 2).
    const std::vector<Vec2> ends = outlinePoints();
    return (ends[0] + ends[1]) * 0.5f;
}

} // namespace kite
