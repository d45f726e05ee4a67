/*
 * Pushes particles along a force vector whose strength follows a sine wave over time, and reads
 * the frequency keywords from scripts. `preUpdateAffector` advances the angle and prepares one
 * scaled vector, which `updatePUAffector` applies to each particle it is given, so it has to run
 * first in a step.
 */
#include "kite/particle3d/pu/PUSineForceAffector.h"

#include "kite/particle3d/pu/PUBaseForceAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUSineForceAffectorTranslator.h"
#include "kite/runtime/RandomEngine.h"

#include <cmath>

namespace kite {

namespace {

constexpr double TWO_PI = 6.283185307179586;

} // namespace

void PUSineForceAffector::setFrequencyMin(float frequency)
{
    _frequencyMin = frequency;
    // The current frequency changes only when the new minimum lies above the maximum: with a
    // maximum of 2, a minimum of 3 makes it 3.
    if (_frequencyMax < frequency)
        _frequency = frequency;
}

void PUSineForceAffector::setFrequencyMax(float frequency)
{
    _frequencyMax = frequency;
    _frequency = frequency;
}

void PUSineForceAffector::preUpdateAffector(float deltaTime)
{
    // The frequency counts radians per unit of time. From angle 0, frequency 2 and a step of 0.5
    // give angle 1, so the force is scaled by 0.5 * sin(1), about 0.42.
    _angle += _frequency * deltaTime;
    _scaledVector =
        _forceVector * deltaTime * static_cast<float>(std::sin(static_cast<double>(_angle)));
    if (static_cast<double>(_angle) > TWO_PI)
    {
        // A new cycle starts at exactly zero, and a new frequency is drawn only here, so it stays
        // constant within a cycle. With equal limits no random number is used up.
        _angle = 0.0f;
        if (_frequencyMin != _frequencyMax)
        {
            const float u = static_cast<float>(randomEngine()() * (1.0 / 4294967296.0));
            _frequency = _frequencyMin + (_frequencyMax - _frequencyMin) * u;
        }
    }
}

void PUSineForceAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    // `_scaledVector` already contains the time step, so `deltaTime` must not be multiplied in
    // again.
    applyForce(particle, _scaledVector);
}

void PUSineForceAffector::copyAttributesTo(PUAffector* affector)
{
    PUBaseForceAffector::copyAttributesTo(affector);
    auto* sine = static_cast<PUSineForceAffector*>(affector);
    // The fields are assigned directly because `setFrequencyMax` would overwrite the current
    // frequency. The copy continues at the same phase of the wave.
    sine->_angle = _angle;
    sine->_frequencyMin = _frequencyMin;
    sine->_frequencyMax = _frequencyMax;
    sine->_frequency = _frequency;
}

bool PUSineForceAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                           PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUSineForceAffector>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    const bool isMin = name == "min_frequency" || name == "sinef_aff_frequency_min";
    if (isMin || name == "max_frequency" || name == "sinef_aff_frequency_max")
    {
        float frequency = 0.0f;
        // A value that cannot be read returns false and leaves the affector as it was.
        if (!puproperty::readReal(compiler, property, &frequency))
            return false;
        if (isMin)
            affector->setFrequencyMin(frequency);
        else
            affector->setFrequencyMax(frequency);
        return true;
    }
    PUBaseForceAffectorTranslator forceTranslator;
    return forceTranslator.translateChildProperty(compiler, node);
}

} // namespace kite
