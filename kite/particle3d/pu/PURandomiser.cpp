/*
 * Nudges particles by random amounts, in passes spaced by a time step. An update has three stages
 * that share `_update`: the first counts time and raises the flag when a step is over, the second
 * changes particles while the flag is up, and the third lowers it. Lowering it any earlier would
 * leave the remaining particles out of the pass.
 */
#include "kite/particle3d/pu/PURandomiser.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PURandomiserTranslator.h"

namespace kite {

void PURandomiser::setTimeStep(float timeStep)
{
    _timeStep = timeStep;
    // Fills the timer, so the next positive delta completes a step: with 0.5 set, a delta of 0.02
    // makes 0.52, which starts a pass and leaves 0.02.
    _timeSinceLastUpdate = timeStep;
}

void PURandomiser::preUpdateAffector(float deltaTime)
{
    PUParticleSystem3D* system = getPUParticleSystem();
    if (!system || system->getAliveParticleCount() <= 0)
        return;
    _timeSinceLastUpdate += deltaTime;
    if (_timeSinceLastUpdate > _timeStep)
    {
        // One step is taken off rather than the timer being zeroed: 1.2 against a step of 0.5
        // leaves 0.7, so the next update starts a pass too.
        _timeSinceLastUpdate -= _timeStep;
        _update = true;
    }
}

void PURandomiser::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    if (!_update)
        return;
    // Frozen particles keep their place, but their direction may still change.
    if (!_randomDirection && particle->frozen)
        return;
    // A draw from 0 to 1 becomes a factor from -1 to 1: 0.75 with a deviation of 4 gives 2.
    const float x = _maxDeviation.x * (2.0f * unitRand() - 1.0f);
    const float y = _maxDeviation.y * (2.0f * unitRand() - 1.0f);
    const float z = _maxDeviation.z * (2.0f * unitRand() - 1.0f);
    if (_randomDirection)
        particle->direction += Vec3(x, y, z);
    else
        particle->position +=
            Vec3(x * _affectorScale.x, y * _affectorScale.y, z * _affectorScale.z);
}

void PURandomiser::postUpdateAffector(float deltaTime)
{
    _update = false;
}

void PURandomiser::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* randomiser = static_cast<PURandomiser*>(affector);
    randomiser->_maxDeviation = _maxDeviation;
    // The setter also fills the copy's timer, so the copy does not inherit a half-counted step.
    randomiser->setTimeStep(_timeStep);
    randomiser->_randomDirection = _randomDirection;
}

bool PURandomiserTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                    PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PURandomiser>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    bool flag = false;
    if (name == "use_direction" || name == "rand_aff_direction")
    {
        if (!puproperty::readBool(compiler, property, &flag))
            return false;
        affector->setRandomDirection(flag);
        return true;
    }
    // The number settings share one read below; a keyword that matches none leaves the pointer
    // null and the property unhandled.
    void (PURandomiser::*setter)(float) = nullptr;
    if (name == "max_deviation_x" || name == "rand_aff_max_deviation_x")
        setter = &PURandomiser::setMaxDeviationX;
    else if (name == "max_deviation_y" || name == "rand_aff_max_deviation_y")
        setter = &PURandomiser::setMaxDeviationY;
    else if (name == "max_deviation_z" || name == "rand_aff_max_deviation_z")
        setter = &PURandomiser::setMaxDeviationZ;
    else if (name == "time_step" || name == "rand_aff_time_step")
        setter = &PURandomiser::setTimeStep;
    float real = 0.0f;
    if (!setter || !puproperty::readReal(compiler, property, &real))
        return false;
    (affector->*setter)(real);
    return true;
}

} // namespace kite
