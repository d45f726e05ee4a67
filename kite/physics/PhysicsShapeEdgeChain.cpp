#include "kite/physics/PhysicsShapeEdgeChain.h"

#include <new>

namespace kite {

PhysicsShapeEdgeChain* PhysicsShapeEdgeChain::create(const Vec2* points, int count,
                                                     const PhysicsMaterial& material, float border)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeChain();
    return adopt(shape, shape && shape->init(points, count, material, border));
}

bool PhysicsShapeEdgeChain::init(const Vec2* points, int count, const PhysicsMaterial& material,
                                 float border)
{
    _type = Type::EDGECHAIN;
    return initOutline(points, count, false, border, material);
}

} // namespace kite
