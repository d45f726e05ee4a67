#include "kite/physics/PhysicsDebugDraw.h"

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsJoint.h"
#include "kite/physics/PhysicsShape.h"

#include <cmath>

namespace kite {

namespace {

const Color4F kShapeFill(1.0f, 0.0f, 0.0f, 0.3f);
const Color4F kShapeOutline(1.0f, 0.0f, 0.0f, 1.0f);
const Color4F kJointLine(0.0f, 0.0f, 1.0f, 1.0f);
const Color4F kJointDot(0.0f, 1.0f, 0.0f, 1.0f);
constexpr int kCirclePoints = 12;
constexpr float kLineRadius = 1.0f;
constexpr float kDotRadius = 2.0f;

using Kind = ChipmunkAdapter::ConstraintKind;
using Point = ChipmunkAdapter::ConstraintPoint;

// A point local to one of the constraint's bodies, placed in the world.
Vec2 onBodyA(cpConstraint* constraint, Point point)
{
    return ChipmunkAdapter::localToWorld(ChipmunkAdapter::constraintBodyA(constraint),
                                         ChipmunkAdapter::constraintPoint(constraint, point));
}

Vec2 onBodyB(cpConstraint* constraint, Point point)
{
    return ChipmunkAdapter::localToWorld(ChipmunkAdapter::constraintBodyB(constraint),
                                         ChipmunkAdapter::constraintPoint(constraint, point));
}

} // namespace

PhysicsDebugDraw::PhysicsDebugDraw(PhysicsWorld& world, std::unique_ptr<PhysicsDebugCanvas> canvas)
    : _canvas(std::move(canvas))
    , _world(world)
{
}

PhysicsDebugDraw::~PhysicsDebugDraw()
{
    if (_canvas)
        _canvas->detach();
}

bool PhysicsDebugDraw::begin()
{
    if (!_canvas)
        return false;
    _canvas->clear();
    return true;
}

void PhysicsDebugDraw::drawShape(PhysicsShape& shape)
{
    for (cpShape* part : shape.getChipmunkShapes())
    {
        switch (ChipmunkAdapter::shapeKind(part))
        {
        case ChipmunkAdapter::ShapeKind::CIRCLE:
        {
            const Vec2 center = ChipmunkAdapter::circleWorldCenter(part);
            const float radius = ChipmunkAdapter::circleRadius(part);
            Vec2 points[kCirclePoints];
            for (int i = 0; i < kCirclePoints; ++i)
            {
                const float angle = float(double(float(i)) * 2.0 * M_PI / kCirclePoints);
                points[i] =
                    Vec2(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
            }
            _canvas->drawPolygon(points, kCirclePoints, kShapeFill, 1.0f, kShapeOutline);
            break;
        }
        case ChipmunkAdapter::ShapeKind::SEGMENT:
        {
            const float radius = ChipmunkAdapter::segmentRadius(part);
            _canvas->drawSegment(ChipmunkAdapter::segmentWorldA(part),
                                 ChipmunkAdapter::segmentWorldB(part),
                                 radius == 0.0f ? kLineRadius : radius, kShapeOutline);
            break;
        }
        case ChipmunkAdapter::ShapeKind::POLYGON:
        {
            const std::vector<Vec2> points = ChipmunkAdapter::polygonWorldPoints(part);
            _canvas->drawPolygon(points.data(), int(points.size()), kShapeFill, 1.0f,
                                 kShapeOutline);
            break;
        }
        }
    }
}

void PhysicsDebugDraw::drawJoint(PhysicsJoint& joint)
{
    for (cpConstraint* constraint : joint.getConstraints())
    {
        switch (ChipmunkAdapter::constraintKind(constraint))
        {
        case Kind::PIN:
        case Kind::SLIDE:
        case Kind::DAMPED_SPRING:
        {
            const Vec2 a = onBodyA(constraint, Point::ANCHOR_A);
            const Vec2 b = onBodyB(constraint, Point::ANCHOR_B);
            _canvas->drawSegment(a, b, kLineRadius, kJointLine);
            _canvas->drawDot(a, kDotRadius, kJointDot);
            _canvas->drawDot(b, kDotRadius, kJointDot);
            break;
        }
        case Kind::PIVOT:
            _canvas->drawDot(onBodyA(constraint, Point::ANCHOR_A), kDotRadius, kJointDot);
            _canvas->drawDot(onBodyB(constraint, Point::ANCHOR_B), kDotRadius, kJointDot);
            break;
        case Kind::GROOVE:
            _canvas->drawSegment(onBodyA(constraint, Point::GROOVE_A),
                                 onBodyA(constraint, Point::GROOVE_B), kLineRadius, kJointLine);
            _canvas->drawDot(onBodyB(constraint, Point::ANCHOR_B), kDotRadius, kJointDot);
            break;
        default:
            // Angular constraints have nothing to show.
            break;
        }
    }
}

} // namespace kite
