/*
 * Emits particles along a line from the emitter's position to an end point, either at random
 * places or in steps that advance from the start. _increment holds the distance covered so far;
 * once it reaches the line's length, _incrementsLeft drops and a stepping emitter requests no more
 * particles until notifyStart() resets it. Position has to be set before direction for each
 * particle, because the automatic direction uses the perpendicular drawn along with the position.
 */
#include "kite/particle3d/pu/PULineEmitter.h"

#include "kite/particle3d/pu/PULineEmitterTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PULineEmitter::notifyStart()
{
    PUEmitter::notifyStart();
    _increment = 0.0f;
    _incrementsLeft = true;
    _first = true;
}

void PULineEmitter::notifyRescaled(const Vec3& scale)
{
    PUEmitter::notifyRescaled(scale);
    const float length = scaleLength();
    // The end is scaled axis by axis, while the distances below share one length for the whole
    // scale: under a scale of (2, 1, 1), an end at (10, 0, 0) moves to (20, 0, 0).
    _scaledEnd = Vec3(_end.x * scale.x, _end.y * scale.y, _end.z * scale.z);
    _scaledMaxDeviation = length * _maxDeviation;
    _scaledMinIncrement = length * _minIncrement;
    _scaledMaxIncrement = length * (_maxIncrement - _minIncrement);
    _scaledLength = _scaledEnd.length();
}

unsigned short PULineEmitter::calculateRequestedParticles(float timeElapsed)
{
    const unsigned short requested = PUEmitter::calculateRequestedParticles(timeElapsed);
    // Only stepping can use up the line; random placement goes on without limit. The base count is
    // worked out in either case and then dropped if the line is used up.
    return _scaledMaxIncrement > 0.0f && !_incrementsLeft ? 0 : requested;
}

void PULineEmitter::initParticlePosition(PUParticle3D* particle)
{
    // The first particle gets no deviation but may still need the perpendicular as its direction,
    // so _autoDirection alone is enough to draw one.
    if (_autoDirection || (_scaledMaxDeviation > 0.0f && !_first))
    {
        const float x = 2.0f * randomUnit() - 1.0f;
        const float y = 2.0f * randomUnit() - 1.0f;
        const float z = 2.0f * randomUnit() - 1.0f;
        Vec3::cross(_end, Vec3(x, y, z), &_perpendicular);
        _perpendicular.normalize();
    }
    float fraction = 0.0f;
    if (_scaledMaxIncrement <= 0.0f)
    {
        fraction = randomUnit();
    }
    else if (!_first)
    {
        // Steps add up from particle to particle: on a line of length 100, steps of 10 and 15
        // bring the second stepped particle to 25, a fraction of 0.25. The first particle takes no
        // step and stays at fraction 0.
        _increment += _scaledMinIncrement + randomUnit() * _scaledMaxIncrement;
        if (_increment >= _scaledLength)
            _incrementsLeft = false;
        fraction = _scaledLength > 0.0f ? _increment / _scaledLength : 0.0f;
    }
    const Vec3 derived = getDerivedPosition();
    // The step that reaches the end has already lowered _incrementsLeft, so its particle is placed
    // without deviation by the last branch.
    if (_scaledMaxDeviation > 0.0f && _incrementsLeft)
    {
        if (_first)
        {
            particle->position = particle->startPosition = derived;
        }
        else
        {
            const Vec3 base = derived + _scaledEnd * fraction;
            particle->position = base + _perpendicular * (_scaledMaxDeviation * randomUnit());
            // The start position stays on the line, without the deviation. PULineAffector measures
            // its sideways targets from it, so storing the deviated position would shift their
            // centre.
            particle->startPosition = base;
        }
    }
    else
    {
        particle->position = particle->startPosition = derived + _scaledEnd * fraction;
    }
    _first = false;
}

void PULineEmitter::initParticleDirection(PUParticle3D* particle)
{
    // _perpendicular still holds the vector drawn for this particle in initParticlePosition(), so
    // the direction matches the side it was moved to.
    if (!_autoDirection)
    {
        PUEmitter::initParticleDirection(particle);
        return;
    }
    const float angle = generateAngle();
    // The deviation is skipped for a zero angle, which leaves the direction exactly perpendicular.
    particle->direction =
        angle != 0.0f ? randomDeviant(_perpendicular, _upVector, angle) : _perpendicular;
    // Kept as the emission direction, which PUJetAffector falls back on when a particle stands
    // still.
    particle->startDirection = particle->direction;
}

void PULineEmitter::setEnd(const Vec3& end)
{
    _end = end;
    _scaledEnd = Vec3(end.x * _emitterScale.x, end.y * _emitterScale.y, end.z * _emitterScale.z);
    // The length has to follow the scaled end, as stepping uses it both to find a particle's
    // fraction and to tell when the line is used up.
    _scaledLength = _scaledEnd.length();
}

void PULineEmitter::setMaxDeviation(float maxDeviation)
{
    _maxDeviation = maxDeviation;
    _scaledMaxDeviation = scaleLength() * maxDeviation;
}

void PULineEmitter::setMaxIncrement(float maxIncrement)
{
    _maxIncrement = maxIncrement;
    _scaledMaxIncrement = scaleLength() * maxIncrement;
}

void PULineEmitter::setMinIncrement(float minIncrement)
{
    _minIncrement = minIncrement;
    _scaledMinIncrement = scaleLength() * minIncrement;
}

void PULineEmitter::copyAttributesTo(PUEmitter* emitter)
{
    PUEmitter::copyAttributesTo(emitter);
    auto* line = static_cast<PULineEmitter*>(emitter);
    // The setters rebuild the scaled values from the target's own scale, so the scaled fields
    // themselves are not copied. The progress along the line is left out too.
    line->setEnd(_end);
    line->setMinIncrement(_minIncrement);
    line->setMaxIncrement(_maxIncrement);
    line->setMaxDeviation(_maxDeviation);
}

bool PULineEmitterTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                     PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* emitter = contextOf<PULineEmitter>(node->parent);
    if (!emitter)
        return false;
    const std::string& name = property->name;
    if (name == "end" || name == "line_em_end")
    {
        Vec3 end;
        if (puproperty::readVector3(compiler, property, &end))
            emitter->setEnd(end);
        // A known keyword counts as handled even if its value cannot be read; the emitter then
        // keeps its earlier end. The numeric keywords below do the same.
        return true;
    }
    // The name only picks the setter, so a single read and call serve all three numbers, and an
    // unknown name leaves before anything is read.
    void (PULineEmitter::*setter)(float) = nullptr;
    if (name == "max_increment" || name == "line_em_max_increment")
        setter = &PULineEmitter::setMaxIncrement;
    else if (name == "min_increment" || name == "line_em_min_increment")
        setter = &PULineEmitter::setMinIncrement;
    else if (name == "max_deviation" || name == "line_em_max_deviation")
        setter = &PULineEmitter::setMaxDeviation;
    else
        return false;
    float value = 0.0f;
    if (puproperty::readReal(compiler, property, &value))
        (emitter->*setter)(value);
    return true;
}

} // namespace kite
