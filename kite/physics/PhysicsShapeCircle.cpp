#include "kite/physics/PhysicsShapeCircle.h"

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsValueCheck.h"

#include <cmath>
#include <new>

namespace kite {

namespace {
constexpr const char* kShapeCircleWho = "PhysicsShapeCircle";
}

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material,
                                               const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapeCircle();
    return adopt(shape, shape && shape->init(radius, material, offset));
}

float PhysicsShapeCircle::calculateArea(float radius)
{
    return ChipmunkAdapter::areaForCircle(radius);
}

float PhysicsShapeCircle::calculateMoment(float mass, float radius, const Vec2& offset)
{
    if (mass == PHYSICS_INFINITY)
        return PHYSICS_INFINITY;
    return ChipmunkAdapter::momentForCircle(mass, radius, offset);
}

bool PhysicsShapeCircle::init(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    _type = Type::CIRCLE;
    if (!PhysicsValueCheck::finiteNonNegative(radius, kShapeCircleWho, "radius")
        || !PhysicsValueCheck::finite(offset, kShapeCircleWho, "offset"))
        return false;
    _radius = radius;
    _offset = offset;
    if (!addChipmunkShape(ChipmunkAdapter::newCircle(sharedStaticBody(), radius, offset)))
        return false;
    return finishSolid(material);
}

float PhysicsShapeCircle::calculateArea()
{
    return calculateArea(getRadius());
}

float PhysicsShapeCircle::calculateDefaultMoment()
{
    return calculateMoment(_mass, getRadius(), getOffset());
}

float PhysicsShapeCircle::getRadius() const
{
    return ChipmunkAdapter::circleRadius(_chipmunkShapes.front());
}

Vec2 PhysicsShapeCircle::getOffset()
{
    return ChipmunkAdapter::circleOffset(_chipmunkShapes.front());
}

void PhysicsShapeCircle::setScale(float scaleX, float scaleY)
{
    if (scaleX != scaleY)
        return;
    PhysicsShape::setScale(scaleX, scaleY);
}

void PhysicsShapeCircle::applyScale()
{
    const float factor = std::fabs(_scaleX);
    ChipmunkAdapter::setCircle(_chipmunkShapes.front(), _radius * factor, _offset * factor);
}

} // namespace kite
