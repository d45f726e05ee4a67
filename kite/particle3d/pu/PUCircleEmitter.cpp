/*
 * Places particles on the rim of a circle and, with auto direction, sends them outwards from it.
 * The circle is built in the x-z plane and turned by a rotation that is recomputed whenever the
 * normal is set. Placing a particle leaves its unit rim point in _x and _z, and the direction step
 * reads it back, so a particle's position has to be set before its direction. The stepping angle
 * carries over from one particle to the next and is rewound at each start.
 */
#include "kite/particle3d/pu/PUCircleEmitter.h"

#include "kite/particle3d/pu/PUCircleEmitterTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/runtime/RandomEngine.h"

#include <cmath>

namespace kite {

namespace {

constexpr double TWO_PI = 6.283185307179586;

} // namespace

// Uses the half-angle form: with d the cosine of the angle, k is twice the cosine of half the
// angle, so c / k and k / 2 are the quaternion's vector and scalar parts. At 90 degrees d is 0, k
// about 1.414 and the scalar part about 0.707.
Quaternion rotationTo(const Vec3& from, const Vec3& to, const Vec3& fallbackAxis)
{
    const Vec3 a = from.getNormalized();
    const Vec3 b = to.getNormalized();
    const float d = a.dot(b);
    // Rounding can lift the dot product of two unit vectors slightly above 1, hence >= rather than
    // ==.
    if (d >= 1.0f)
        return Quaternion();
    // Near opposite vectors k approaches 0 and the cross product vanishes, so the general formula
    // has no usable axis.
    if (d < -0.999999f)
    {
        Vec3 axis = fallbackAxis;
        // A default-constructed axis means none was given, and any axis perpendicular to `a` will
        // do. Crossing with x fails when `a` lies along x, so y takes over there.
        if (axis == Vec3())
        {
            Vec3::cross(Vec3(1.0f, 0.0f, 0.0f), a, &axis);
            if (axis.lengthSquared() < 1e-12f)
                Vec3::cross(Vec3(0.0f, 1.0f, 0.0f), a, &axis);
            axis.normalize();
        }
        return Quaternion(axis, static_cast<float>(M_PI));
    }
    const float k = std::sqrt((1.0f + d) * 2.0f);
    Vec3 c;
    Vec3::cross(a, b, &c);
    return Quaternion(c.x / k, c.y / k, c.z / k, k * 0.5f).getNormalized();
}

// Both angles are set, so the new value applies at once and is also what notifyStart returns to.
void PUCircleEmitter::setCircleAngle(float angle)
{
    _circleAngle = angle;
    _circleAngleAtStart = angle;
}

void PUCircleEmitter::setNormal(const Vec3& normal)
{
    _normal = normal;
    // The normal's own length does not matter, as rotationTo normalizes it. For a normal straight
    // down the circle turns by pi about x.
    _orientation = rotationTo(Vec3(0.0f, 1.0f, 0.0f), normal, Vec3(1.0f, 0.0f, 0.0f));
}

void PUCircleEmitter::notifyStart()
{
    PUEmitter::notifyStart();
    _circleAngle = _circleAngleAtStart;
}

void PUCircleEmitter::initParticlePosition(PUParticle3D* particle)
{
    float angle;
    // The start angle and the step take effect only when random placement is off.
    if (_random)
    {
        // Two draws form one fraction, with b as the upper part and a as the lower: a = 0 and b =
        // 2147483648 give 0.5, an angle of pi. Separate statements fix the order of the draws.
        const double a = randomEngine()();
        const double b = randomEngine()();
        angle =
            static_cast<float>((a + b * 4294967296.0) * (1.0 / 18446744073709551616.0) * TWO_PI);
    }
    else
    {
        // The step is added before use, so with start angle 0 and step 0.1 the first particle sits
        // at 0.1. One turn at most is taken off, which keeps the angle in range for steps between
        // 0 and a full turn: 6.25 + 0.1 wraps to about 0.067.
        angle = _circleAngle + _step;
        if (static_cast<double>(angle) > TWO_PI)
            angle = static_cast<float>(static_cast<double>(angle) - TWO_PI);
        _circleAngle = angle;
    }
    _x = std::cos(angle);
    _z = std::sin(angle);
    const Quaternion q = systemOrientation() * _orientation;
    // Scaling happens in the circle's own plane, before the rotation, so the emitter's y scale has
    // no effect on the rim.
    const Vec3 offset(_x * _radius * _emitterScale.x, 0.0f, _z * _radius * _emitterScale.z);
    particle->position = getDerivedPosition() + rotated(q, offset);
    particle->startPosition = particle->position;
}

void PUCircleEmitter::initParticleDirection(PUParticle3D* particle)
{
    if (!_autoDirection)
    {
        PUEmitter::initParticleDirection(particle);
        return;
    }
    const float angle = generateAngle();
    const Vec3 outwards = rotated(_orientation, Vec3(_x, 0.0f, _z));
    // With a zero angle the outward vector is used exactly, without a random deviation.
    particle->direction = angle != 0.0f ? randomDeviant(outwards, _upVector, angle) : outwards;
    particle->startDirection = particle->direction;
}

void PUCircleEmitter::copyAttributesTo(PUEmitter* emitter)
{
    PUEmitter::copyAttributesTo(emitter);
    auto* circle = static_cast<PUCircleEmitter*>(emitter);
    circle->_radius = _radius;
    // The running angle is copied along with the start angle, so a copy taken midway steps on from
    // the same place until its next start.
    circle->_circleAngle = _circleAngle;
    circle->_circleAngleAtStart = _circleAngleAtStart;
    circle->_step = _step;
    circle->_random = _random;
    circle->_normal = _normal;
    circle->_orientation = _orientation;
}

bool PUCircleEmitterTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                       PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* emitter = contextOf<PUCircleEmitter>(node->parent);
    if (!emitter)
        return false;
    const std::string& name = property->name;
    float value = 0.0f;
    bool flag = false;
    if (name == "radius" || name == "circle_em_radius")
    {
        if (puproperty::readReal(compiler, property, &value))
            emitter->setRadius(value);
    }
    else if (name == "step" || name == "circle_em_step")
    {
        if (puproperty::readReal(compiler, property, &value))
            emitter->setStep(value);
    }
    else if (name == "angle" || name == "circle_em_angle")
    {
        if (puproperty::readReal(compiler, property, &value))
            emitter->setCircleAngle(value);
    }
    else if (name == "emit_random" || name == "circle_em_random")
    {
        if (puproperty::readBool(compiler, property, &flag))
            emitter->setRandom(flag);
    }
    else if (name == "normal" || name == "circle_em_normal")
    {
        Vec3 normal;
        if (getVector3(property->values.begin(), property->values.end(), &normal))
            emitter->setNormal(normal);
    }
    else
    {
        return false;
    }
    // A known keyword counts as handled even if its value could not be read; the emitter then
    // keeps its previous setting.
    return true;
}

} // namespace kite
