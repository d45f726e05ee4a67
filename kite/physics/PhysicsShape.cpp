#include "kite/physics/PhysicsShape.h"

#include "kite/physics/ChipmunkAdapter.h"
#include "kite/physics/PhysicsBody.h"
#include "kite/physics/ConvexOutline.h"
#include "kite/physics/PhysicsValueCheck.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {

constexpr const char* kShapeWho = "PhysicsShape";

// Masses, moments and densities: a negative one is ignored quietly, a NaN is refused aloud.
bool usableAmount(float value, const char* what)
{
    if (std::isnan(value))
    {
        log("%s: refused %s NaN", kShapeWho, what);
        return false;
    }
    return value >= 0.0f;
}

bool usableScale(float scale)
{
    return std::isfinite(scale) && scale != 0.0f;
}

int& vertexLimit()
{
    static int limit = PhysicsShape::kDefaultVertexLimit;
    return limit;
}

} // namespace

void PhysicsShape::setVertexLimit(int limit)
{
    if (limit < 0)
    {
        log("%s: refused vertex limit %d, it must not be negative", kShapeWho, limit);
        return;
    }
    vertexLimit() = limit;
}

int PhysicsShape::getVertexLimit()
{
    return vertexLimit();
}

bool PhysicsShape::usablePoints(const Vec2* points, int count, int minimum, const char* who)
{
    if (count > vertexLimit())
    {
        log("%s: refused %d points, more than the limit of %d (PhysicsShape::setVertexLimit)", who,
            count, vertexLimit());
        return false;
    }
    return ConvexOutline::usablePoints(points, count, minimum, who);
}

cpBody* PhysicsShape::sharedStaticBody()
{
    return ChipmunkAdapter::sharedStaticBody();
}

std::unordered_map<cpShape*, PhysicsShape*>& PhysicsShape::chipmunkShapeMap()
{
    static std::unordered_map<cpShape*, PhysicsShape*> map;
    return map;
}

Vec2 PhysicsShape::getPolyonCenter(const Vec2* points, int count)
{
    return ChipmunkAdapter::centroidForPolygon(points, count);
}

void PhysicsShape::recenterPoints(Vec2* points, int count, const Vec2& center)
{
    const Vec2 centroid = getPolyonCenter(points, count);
    for (int i = 0; i < count; ++i)
        points[i] = points[i] - centroid + center;
}

PhysicsShape::~PhysicsShape()
{
    for (cpShape* shape : _chipmunkShapes)
    {
        chipmunkShapeMap().erase(shape);
        ChipmunkAdapter::freeShape(shape);
    }
}

bool PhysicsShape::addChipmunkShape(cpShape* shape)
{
    if (!shape)
        return false;
    ChipmunkAdapter::wakeBody(shape);
    ChipmunkAdapter::setGroup(shape, _group);
    _chipmunkShapes.push_back(shape);
    chipmunkShapeMap().emplace(shape, this);
    return true;
}

bool PhysicsShape::finishSolid(const PhysicsMaterial& material)
{
    _area = calculateArea();
    _mass = material.density == PHYSICS_INFINITY ? PHYSICS_INFINITY : _area * material.density;
    _moment = calculateDefaultMoment();
    setMaterial(material);
    return true;
}

bool PhysicsShape::finishEdge(const PhysicsMaterial& material)
{
    _mass = PHYSICS_INFINITY;
    _moment = PHYSICS_INFINITY;
    setMaterial(material);
    return true;
}

void PhysicsShape::setMass(float mass)
{
    changeAmount(_mass, mass, "mass", &PhysicsBody::addMass);
}

void PhysicsShape::setMoment(float moment)
{
    changeAmount(_moment, moment, "moment", &PhysicsBody::addMoment);
}

void PhysicsShape::changeAmount(float& amount, float value, const char* what,
                                void (PhysicsBody::*addToBody)(float))
{
    if (!usableAmount(value, what))
        return;
    // The body takes the old share off before it adds the new one.
    if (_body)
    {
        (_body->*addToBody)(-amount);
        (_body->*addToBody)(value);
    }
    amount = value;
}

void PhysicsShape::setDensity(float density)
{
    if (!usableAmount(density, "density"))
        return;
    _material.density = density;
    if (density == PHYSICS_INFINITY)
        setMass(PHYSICS_INFINITY);
    else if (_area > 0.0f)
        setMass(_area * density);
}

void PhysicsShape::setRestitution(float restitution)
{
    if (!PhysicsValueCheck::finiteNonNegative(restitution, kShapeWho, "restitution"))
        return;
    _material.restitution = restitution;
    for (cpShape* shape : _chipmunkShapes)
        ChipmunkAdapter::setElasticity(shape, restitution);
}

void PhysicsShape::setFriction(float friction)
{
    if (!PhysicsValueCheck::finiteNonNegative(friction, kShapeWho, "friction"))
        return;
    _material.friction = friction;
    for (cpShape* shape : _chipmunkShapes)
    {
        ChipmunkAdapter::wakeBody(shape);
        ChipmunkAdapter::setFriction(shape, friction);
    }
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    setDensity(material.density);
    setRestitution(material.restitution);
    setFriction(material.friction);
}

void PhysicsShape::setGroup(int group)
{
    if (group < 0)
    {
        for (cpShape* shape : _chipmunkShapes)
        {
            ChipmunkAdapter::wakeBody(shape);
            ChipmunkAdapter::setGroup(shape, group);
        }
    }
    _group = group;
}

void PhysicsShape::setBody(PhysicsBody* body)
{
    if (body && body == _body)
        return;
    if (_body)
        _body->removeShape(this, true);
    cpBody* libraryBody = body ? body->getCPBody() : sharedStaticBody();
    for (cpShape* shape : _chipmunkShapes)
        ChipmunkAdapter::attach(shape, libraryBody);
    _body = body;
}

void PhysicsShape::leaveBody()
{
    _body = nullptr;
    setBody(nullptr);
}

bool PhysicsShape::containsPoint(const Vec2& point) const
{
    for (cpShape* shape : _chipmunkShapes)
    {
        if (ChipmunkAdapter::contains(shape, point))
            return true;
    }
    return false;
}

void PhysicsShape::setScale(float scaleX, float scaleY)
{
    if (scaleX == _scaleX && scaleY == _scaleY)
        return;
    if (!usableScale(scaleX) || !usableScale(scaleY))
    {
        log("%s: kept scale (%g, %g), refused (%g, %g)", kShapeWho, _scaleX, _scaleY, scaleX,
            scaleY);
        return;
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
    applyScale();
}

bool PhysicsShape::initOutline(const Vec2* points, int count, bool closed, float border,
                               const PhysicsMaterial& material)
{
    if (!usablePoints(points, count, 2, kShapeWho)
        || !PhysicsValueCheck::finiteNonNegative(border, kShapeWho, "border"))
        return false;
    _outline.assign(points, points + count);
    _outlineClosed = closed;
    const size_t segments = closed ? _outline.size() : _outline.size() - 1;
    for (size_t i = 0; i < segments; ++i)
    {
        cpShape* segment = ChipmunkAdapter::newSegment(sharedStaticBody(), _outline[i],
                                                       _outline[(i + 1) % _outline.size()], border);
        if (!addChipmunkShape(segment))
            return false;
    }
    return finishEdge(material);
}

void PhysicsShape::applyScale()
{
    const Vec2 scale(_scaleX, _scaleY);
    for (size_t i = 0; i < _chipmunkShapes.size(); ++i)
    {
        const Vec2& a = _outline[i];
        const Vec2& b = _outline[(i + 1) % _outline.size()];
        ChipmunkAdapter::setSegment(_chipmunkShapes[i], Vec2(a.x * scale.x, a.y * scale.y),
                                    Vec2(b.x * scale.x, b.y * scale.y));
    }
}

std::vector<Vec2> PhysicsShape::outlinePoints() const
{
    std::vector<Vec2> points;
    for (cpShape* segment : _chipmunkShapes)
        points.push_back(ChipmunkAdapter::segmentLocalA(segment));
    if (!_outlineClosed && !_chipmunkShapes.empty())
        points.push_back(ChipmunkAdapter::segmentLocalB(_chipmunkShapes.back()));
    return points;
}

void PhysicsShape::copyOutlinePoints(Vec2* out) const
{
    const std::vector<Vec2> points = outlinePoints();
    std::copy(points.begin(), points.end(), out);
}

Vec2 PhysicsShape::outlineCenter() const
{
    const std::vector<Vec2> points = outlinePoints();
    return getPolyonCenter(points.data(), static_cast<int>(points.size()));
}

} // namespace kite
