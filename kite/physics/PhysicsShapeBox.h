#pragma once

#include "kite/physics/PhysicsShapePolygon.h"
#include "kite/runtime/Size.h"

namespace kite {

// A solid rectangle centred on its offset.
class PhysicsShapeBox : public PhysicsShapePolygon
{
public:
    static PhysicsShapeBox* create(const Size& size,
                                   const PhysicsMaterial& material = PHYSICS_SHAPE_DEFAULT_MATERIAL,
                                   const Vec2& offset = Vec2::ZERO);

    // Width and height as the box now stands, scale included.
    Size getSize() const;
    Vec2 getOffset() override { return getCenter(); }

protected:
    PhysicsShapeBox() = default;
    bool init(const Size& size, const PhysicsMaterial& material, const Vec2& offset);
};

} // namespace kite
