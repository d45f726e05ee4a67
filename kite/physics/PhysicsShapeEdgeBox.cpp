#include "kite/physics/PhysicsShapeEdgeBox.h"

#include "kite/physics/PhysicsValueCheck.h"

#include <new>

namespace kite {

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material,
                                                 float border, const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeBox();
    return adopt(shape, shape && shape->init(size, material, border, offset));
}

bool PhysicsShapeEdgeBox::init(const Size& size, const PhysicsMaterial& material, float border,
                               const Vec2& offset)
{
    _type = Type::EDGEBOX;
    if (!PhysicsValueCheck::boxSize(size, "PhysicsShapeEdgeBox")
        || !PhysicsValueCheck::finite(offset, "PhysicsShapeEdgeBox", "offset"))
        return false;
    const float halfWidth = size.width * 0.5f;
    const float halfHeight = size.height * 0.5f;
    const Vec2 corners[] = {Vec2(offset.x - halfWidth, offset.y - halfHeight),
                            Vec2(offset.x + halfWidth, offset.y - halfHeight),
                            Vec2(offset.x + halfWidth, offset.y + halfHeight),
                            Vec2(offset.x - halfWidth, offset.y + halfHeight)};
    return initOutline(corners, 4, true, border, material);
}

} // namespace kite
