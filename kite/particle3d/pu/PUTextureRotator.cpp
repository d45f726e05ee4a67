/*
 * Turns particle textures by keeping an angle and a speed on each particle. Emission fills both
 * from the two attributes, and each update adds speed times elapsed seconds to the angle. The
 * script keywords in the table below feed the same setters for plain numbers and for attribute
 * blocks.
 */
#include "kite/particle3d/pu/PUTextureRotator.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUTextureRotatorTranslator.h"

namespace kite {

namespace {

// The float nearest 2 pi, as particles' angles wrap at it.
constexpr float TWO_PI = 6.2831855f;

const puproperty::AttributeKeyword<PUTextureRotator> textureRotatorKeywords[] = {
    {"rotation_speed", &PUTextureRotator::setRotationSpeed},
    {"tex_rot_speed", &PUTextureRotator::setRotationSpeed},
    {"rotation", &PUTextureRotator::setRotation},
    {"tex_rot_rotation", &PUTextureRotator::setRotation},
};

} // namespace

void PUTextureRotator::initParticleForEmission(PUParticle3D* particle)
{
    PUParticleSystem3D* system = getPUParticleSystem();
    // The starting angle follows the system's run time, so particles emitted later can start at
    // another angle. Without a system the attribute is read at time 0.
    particle->zRotation = _rotation.evaluate(system ? system->getTimeElapsedSinceStart() : 0.0f);
    particle->zRotationSpeed = _rotationSpeed.evaluate(particle->timeFraction);
}

void PUTextureRotator::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    // The shared attribute is read afresh for the particle's current time fraction, so a curve can
    // change the speed during its life; the own speed stays as emission left it.
    const float speed = _useOwnRotationSpeed ? particle->zRotationSpeed
                                             : _rotationSpeed.evaluate(particle->timeFraction);
    float rotation = particle->zRotation + speed * deltaTime;
    // One subtraction is enough while a step stays below a full turn: 6.2 plus 10 * 0.1 gives 7.2,
    // which wraps to about 0.917.
    if (rotation > TWO_PI)
        rotation -= TWO_PI;
    particle->zRotation = rotation;
}

void PUTextureRotator::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* rotator = static_cast<PUTextureRotator*>(affector);
    _rotation.copyTo(rotator->_rotation);
    _rotationSpeed.copyTo(rotator->_rotationSpeed);
    rotator->_useOwnRotationSpeed = _useOwnRotationSpeed;
}

bool PUTextureRotatorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                        PUAbstractNode* node)
{
    // An engaged result, even one holding false, ends the work here; an empty one lets the
    // remaining keyword be tried.
    if (auto applied =
            puproperty::translateAttributeProperty(compiler, node, textureRotatorKeywords))
        return *applied;
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUTextureRotator>(property->parent);
    if (!affector)
        return false;
    bool flag = false;
    // The name is tested first, so the value is read as a flag only for the two spellings of this
    // keyword.
    if ((property->name != "use_own_rotation" && property->name != "tex_rot_use_own_rotation")
        || !puproperty::readBool(compiler, property, &flag))
        return false;
    affector->setUseOwnRotationSpeed(flag);
    return true;
}

bool PUTextureRotatorTranslator::translateChildObject(PUScriptCompiler* compiler,
                                                      PUAbstractNode* node)
{
    return puproperty::translateAttributeObject(compiler, node, textureRotatorKeywords);
}

} // namespace kite
