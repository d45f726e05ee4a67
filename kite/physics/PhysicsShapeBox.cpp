#include "kite/physics/PhysicsShapeBox.h"

#include "kite/physics/PhysicsValueCheck.h"

#include <cmath>
#include <new>

namespace kite {

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material,
                                         const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapeBox();
    return adopt(shape, shape && shape->init(size, material, offset));
}

bool PhysicsShapeBox::init(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    _type = Type::BOX;
    if (!PhysicsValueCheck::boxSize(size, "PhysicsShapeBox"))
        return false;
    const float halfWidth = size.width / 2.0f;
    const float halfHeight = size.height / 2.0f;
    // Clockwise from the lower left corner.
    return initPolygon(Type::BOX,
                       {Vec2(-halfWidth, -halfHeight), Vec2(-halfWidth, halfHeight),
                        Vec2(halfWidth, halfHeight), Vec2(halfWidth, -halfHeight)},
                       material, offset);
}

Size PhysicsShapeBox::getSize() const
{
    auto distance = [](const Vec2& a, const Vec2& b) {
        return static_cast<float>(std::hypot(double(b.x) - a.x, double(b.y) - a.y));
    };
    return Size(distance(_scaledPoints[1], _scaledPoints[2]),
                distance(_scaledPoints[0], _scaledPoints[1]));
}

} // namespace kite
