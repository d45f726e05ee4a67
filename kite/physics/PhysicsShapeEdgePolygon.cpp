/*
 * Builds a closed outline through the shared initOutline, whose true argument asks for the segment
 * from the last point back to the first.
 */
#include "kite/physics/PhysicsShapeEdgePolygon.h"

#include <new>

namespace kite {

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(const Vec2* points, int count,
                                                         const PhysicsMaterial& material,
                                                         float border)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgePolygon();
    // When the allocation fails, && skips init and adopt gets false.
    return adopt(shape, shape && shape->init(points, count, material, border));
}

bool PhysicsShapeEdgePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material,
                                   float border)
{
    _type = Type::EDGEPOLYGON;
    return initOutline(points, count, true, border, material);
}

} // namespace kite
