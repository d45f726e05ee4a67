#pragma once

#include "kite/physics/PhysicsShapeEdgePolygon.h"
#include "kite/runtime/Size.h"

namespace kite {

// The immovable outline of a rectangle centred on its offset, its corners counter-clockwise from
// the lower left.
class PhysicsShapeEdgeBox : public PhysicsShapeEdgePolygon
{
public:
    static PhysicsShapeEdgeBox*
    create(const Size& size, const PhysicsMaterial& material = PHYSICS_SHAPE_DEFAULT_MATERIAL,
           float border = 0.0f, const Vec2& offset = Vec2::ZERO);

    Vec2 getOffset() override { return getCenter(); }

protected:
    PhysicsShapeEdgeBox() = default;
    bool init(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset);
};

} // namespace kite
