/*
 * Moves randomly chosen particles towards points beside their start positions, in passes set by a
 * timer. preUpdateAffector() decides whether this update is a pass by raising _update,
 * updatePUAffector() moves the particles while it is raised, and postUpdateAffector() lowers it,
 * so the three have to run in that order. The first particle of an update is left out through
 * _first, which firstParticleUpdate() raises and the particle's own update lowers.
 */
#include "kite/particle3d/pu/PULineAffector.h"

#include "kite/particle3d/pu/PULineAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PULineAffector::setMaxDeviation(float deviation)
{
    _maxDeviation = deviation;
    // One factor serves all directions, the length of the scale vector: a scale of (2, 2, 1) has
    // length 3, so a deviation of 1 becomes 3.
    _scaledMaxDeviation = deviation * _affectorScale.length();
}

void PULineAffector::notifyRescaled(const Vec3& scale)
{
    _scaledMaxDeviation = _maxDeviation * scale.length();
}

void PULineAffector::setDrift(float drift)
{
    _drift = drift;
    _oneMinusDrift = 1.0f - drift;
}

void PULineAffector::preUpdateAffector(float deltaTime)
{
    PUParticleSystem3D* system = getPUParticleSystem();
    if (!system)
        return;
    // Time does not count while no particle is alive, so an idle system builds up no pass.
    if (system->getAliveParticleCount() > 0)
    {
        _timeSinceLastUpdate += deltaTime;
        if (_timeStep <= 0.0f)
        {
            // No step to count down: every update is a pass.
            _timeSinceLastUpdate = 0.0f;
            _update = true;
        }
        else if (_timeSinceLastUpdate > _timeStep)
        {
            // Whole steps are taken off and the rest carried over, but a long update still makes a
            // single pass: with a step of 0.1, an elapsed 0.25 runs down to about 0.05.
            while (_timeSinceLastUpdate > _timeStep)
                _timeSinceLastUpdate -= _timeStep;
            _update = true;
        }
    }
    system->rotationOffset(_end);
}

void PULineAffector::firstParticleUpdate(PUParticle3D* particle, float deltaTime)
{
    _first = true;
}

void PULineAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    PUParticleSystem3D* system = getPUParticleSystem();
    if (system)
        system->rotationOffset(particle->startPosition);
    // The random draw comes after the _update test, so none is spent outside a pass; within one,
    // about half of the particles move.
    if (_update && unitRand() > 0.5f && !_first)
    {
        const float rx = 2.0f * unitRand() - 1.0f;
        const float ry = 2.0f * unitRand() - 1.0f;
        const float rz = 2.0f * unitRand() - 1.0f;
        Vec3 sideways;
        // The cross product with the line's end makes the offset perpendicular to the line,
        // whatever the random vector.
        Vec3::cross(_end, Vec3(rx, ry, rz), &sideways);
        sideways.normalize();
        const Vec3 target = particle->startPosition + sideways * (_scaledMaxDeviation * unitRand());
        // A blend of target and current position: with a drift of 0.25, a target at 8 and a
        // position at 4 give 8 * 0.25 + 4 * 0.75 = 5.
        particle->position = target * _drift + particle->position * _oneMinusDrift;
        if (system)
            system->rotationOffset(particle->position);
    }
    _first = false;
}

void PULineAffector::postUpdateAffector(float deltaTime)
{
    _update = false;
}

void PULineAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* line = static_cast<PULineAffector*>(affector);
    // Goes through the setter so that the scaled deviation is worked out from the target's own
    // scale. The timer's elapsed time is not copied.
    line->setMaxDeviation(_maxDeviation);
    line->_end = _end;
    line->_timeStep = _timeStep;
    line->_drift = _drift;
    line->_oneMinusDrift = _oneMinusDrift;
}

bool PULineAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                      PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PULineAffector>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    float real = 0.0f;
    Vec3 end;
    if (name == "end" || name == "line_aff_end")
    {
        if (!puproperty::readVector3(compiler, property, &end))
            return false;
        affector->setEnd(end);
        return true;
    }
    void (PULineAffector::*setter)(float) = nullptr;
    if (name == "max_deviation" || name == "line_aff_max_deviation")
        setter = &PULineAffector::setMaxDeviation;
    else if (name == "time_step" || name == "line_aff_time_step")
        setter = &PULineAffector::setTimeStep;
    else if (name == "drift" || name == "line_aff_drift")
        setter = &PULineAffector::setDrift;
    // The value is read only once a keyword has matched, and a failed read leaves the affector
    // unchanged.
    if (!setter || !puproperty::readReal(compiler, property, &real))
        return false;
    (affector->*setter)(real);
    return true;
}

} // namespace kite
