/*
 * Gives particles a random orientation and axis at emission, then turns them a little further on
 * each update. Two flags decide where the values come from: with a shared axis set, the
 * per-particle axis is neither drawn nor read, and with own speeds on, the speed is evaluated once
 * at emission instead of on each update. The translators fill the same settings from script
 * keywords, with both spellings of a keyword leading to one setter.
 */
#include "kite/particle3d/pu/PUGeometryRotator.h"

#include "kite/particle3d/pu/PUGeometryRotatorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

namespace {

const puproperty::AttributeKeyword<PUGeometryRotator> geometryRotatorKeywords[] = {
    {"rotation_speed", &PUGeometryRotator::setRotationSpeed},
    {"geom_rot_rotation_speed", &PUGeometryRotator::setRotationSpeed},
};

} // namespace

void PUGeometryRotator::setRotationAxis(const Vec3& axis)
{
    // The flag, not the value, marks the axis as set, so even a zero vector counts. Only copying
    // from a rotator without an axis clears it again.
    _rotationAxis = axis;
    _rotationAxisSet = true;
}

void PUGeometryRotator::initParticleForEmission(PUParticle3D* particle)
{
    if (!_rotationAxisSet)
    {
        const float x = 2.0f * unitRand() - 1.0f;
        const float y = 2.0f * unitRand() - 1.0f;
        const float z = 2.0f * unitRand() - 1.0f;
        const float w = 2.0f * unitRand() - 1.0f;
        particle->orientation = Quaternion(x, y, z, w).getNormalized();
        const float ax = unitRand();
        const float ay = unitRand();
        const float az = unitRand();
        particle->rotationAxis = Vec3(ax, ay, az).getNormalized();
    }
    // Stored for the particle's whole life, so an attribute that varies over time is read only at
    // the time fraction of emission.
    if (_useOwnRotationSpeed)
        particle->rotationSpeed = _rotationSpeed.evaluate(particle->timeFraction);
}

void PUGeometryRotator::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    const float speed = _useOwnRotationSpeed ? particle->rotationSpeed
                                             : _rotationSpeed.evaluate(particle->timeFraction);
    // With the default speed of 10, an update of 0.02 seconds turns the particle by 0.2 radians.
    // The turn stays on the left of the product below, since quaternion products depend on their
    // order.
    const Quaternion turn(_rotationAxisSet ? _rotationAxis : particle->rotationAxis,
                          speed * deltaTime);
    particle->orientation = turn * particle->orientation;
}

void PUGeometryRotator::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* rotator = static_cast<PUGeometryRotator*>(affector);
    _rotationSpeed.copyTo(rotator->_rotationSpeed);
    rotator->_useOwnRotationSpeed = _useOwnRotationSpeed;
    // Copied together with its flag rather than through setRotationAxis(), which would mark the
    // axis as set even where this rotator has none.
    rotator->_rotationAxis = _rotationAxis;
    rotator->_rotationAxisSet = _rotationAxisSet;
}

bool PUGeometryRotatorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                         PUAbstractNode* node)
{
    // A result that holds a value is final, even when that value is false; only an empty one goes
    // on to the keywords below.
    if (auto applied =
            puproperty::translateAttributeProperty(compiler, node, geometryRotatorKeywords))
        return *applied;
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUGeometryRotator>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    bool flag = false;
    Vec3 axis;
    if ((name == "use_own_rotation" || name == "geom_rot_use_own_rotation")
        && puproperty::readBool(compiler, property, &flag))
    {
        affector->setUseOwnRotationSpeed(flag);
        return true;
    }
    if ((name == "rotation_axis" || name == "geom_rot_axis")
        && puproperty::readVector3(compiler, property, &axis))
    {
        affector->setRotationAxis(axis);
        return true;
    }
    return false;
}

bool PUGeometryRotatorTranslator::translateChildObject(PUScriptCompiler* compiler,
                                                       PUAbstractNode* node)
{
    return puproperty::translateAttributeObject(compiler, node, geometryRotatorKeywords);
}

} // namespace kite
