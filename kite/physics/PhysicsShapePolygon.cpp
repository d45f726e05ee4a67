/*
 * Builds solid convex polygons and answers questions about their area, moment, centre and
 * vertices. Points pass through init into initPolygon, which adds the offset, fixes the winding
 * and hands them to the library. Two lists are kept: _points stays unscaled as the source for
 * applyScale, while the getters and the mass calculations read _scaledPoints.
 */
#include "kite/physics/PhysicsShapePolygon.h"

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/ConvexOutline.h"
#include "kite/physics/PhysicsValueCheck.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <new>

namespace kite {

namespace {
constexpr const char* kPolygonWho = "PhysicsShapePolygon";
}

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count,
                                                 const PhysicsMaterial& material,
                                                 const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapePolygon();
    return adopt(shape, shape && shape->init(points, count, material, offset));
}

float PhysicsShapePolygon::calculateArea(const Vec2* points, int count)
{
    return ChipmunkAdapter::areaForPolygon(points, count);
}

float PhysicsShapePolygon::calculateMoment(float mass, const Vec2* points, int count,
                                           const Vec2& offset)
{
    // Infinite mass is answered here, so the library's formula never has to calculate with it.
    if (mass == PHYSICS_INFINITY)
        return PHYSICS_INFINITY;
    return ChipmunkAdapter::momentForPolygon(mass, points, count, offset);
}

bool PhysicsShapePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material,
                               const Vec2& offset)
{
    // Checked before the vector is made, since points + count needs a valid range. A refusal never
    // reaches initPolygon, so the type is set here.
    if (!usablePoints(points, count, 3, kPolygonWho))
    {
        _type = Type::POLYGON;
        return false;
    }
    return initPolygon(Type::POLYGON, std::vector<Vec2>(points, points + count), material, offset);
}

bool PhysicsShapePolygon::initPolygon(Type type, std::vector<Vec2> points,
                                      const PhysicsMaterial& material, const Vec2& offset)
{
    _type = type;
    if (!PhysicsValueCheck::finite(offset, kPolygonWho, "offset"))
        return false;
    // The offset goes into the points themselves, so later calculations must not add it again.
    for (Vec2& point : points)
        point += offset;
    if (!ConvexOutline::makeClockwise(points, kPolygonWho))
        return false;
    _points = std::move(points);
    _scaledPoints = _points;
    if (!addChipmunkShape(ChipmunkAdapter::newPolygon(sharedStaticBody(), _points)))
        return false;
    return finishSolid(material);
}

float PhysicsShapePolygon::calculateArea()
{
    return calculateArea(_scaledPoints.data(), getPointsCount());
}

float PhysicsShapePolygon::calculateDefaultMoment()
{
    // No offset is passed, as the points already contain it.
    return calculateMoment(_mass, _scaledPoints.data(), getPointsCount());
}

Vec2 PhysicsShapePolygon::getCenter()
{
    return getPolyonCenter(_scaledPoints.data(), getPointsCount());
}

Vec2 PhysicsShapePolygon::getPoint(int i) const
{
    if (i < 0 || i >= getPointsCount())
    {
        log("%s: no point %d, the polygon has %d", kPolygonWho, i, getPointsCount());
        return Vec2::ZERO;
    }
    return _scaledPoints[i];
}

void PhysicsShapePolygon::getPoints(Vec2* out) const
{
    std::copy(_scaledPoints.begin(), _scaledPoints.end(), out);
}

void PhysicsShapePolygon::applyScale()
{
    // Starting from _points keeps scales from compounding: x = 10 scaled by 2 and later by 3 ends
    // at 30, not 60.
    for (size_t i = 0; i < _points.size(); ++i)
        _scaledPoints[i] = Vec2(_points[i].x * _scaleX, _points[i].y * _scaleY);
    // A mirror turns the winding round; reversing keeps it clockwise.
    if (_scaleX * _scaleY < 0.0f)
        std::reverse(_scaledPoints.begin(), _scaledPoints.end());
    ChipmunkAdapter::setPolygon(_chipmunkShapes.front(), _scaledPoints);
}

} // namespace kite
