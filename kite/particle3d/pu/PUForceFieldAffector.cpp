/*
 * Pushes particles with a noise force field that can also swing back and forth around its starting
 * place. The affector keeps its own copy of the settings, which prepare hands to the field when it
 * builds the noise. Each update then moves the field first and samples it for each particle. The
 * translator at the end fills in the settings from script properties, with forwarding to the field
 * switched off.
 */
#include "kite/particle3d/pu/PUForceFieldAffector.h"

#include "kite/particle3d/Particle3DBudget.h"
#include "kite/particle3d/pu/PUForceFieldAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/runtime/Log.h"

#include <cmath>

namespace kite {

// Like the setters below, records the value here and forwards it unless generation is suppressed.
// Forwarding matters most for the type, since a field that already has a calculator rebuilds it.
void PUForceFieldAffector::setForceFieldType(PUForceField::ForceFieldType type)
{
    _forceFieldType = type;
    if (!_suppressGeneration)
        _forceField.setForceFieldType(type);
}

void PUForceFieldAffector::setOctaves(uint16_t octaves)
{
    // Every octave is paid by every particle every frame; past the ceiling they add nothing
    // visible but their cost.
    const uint16_t ceiling = Particle3DBudget::getMaxNoiseOctaves();
    if (octaves > ceiling)
    {
        log("Particle force field: %u noise octaves asked, %u are used",
            static_cast<unsigned>(octaves), static_cast<unsigned>(ceiling));
        octaves = ceiling;
    }
    // The capped value is what gets stored, so prepare and copyAttributesTo work with it too. With
    // a ceiling of 4, a request for 6 is kept as 4.
    _octaves = octaves;
    if (!_suppressGeneration)
        _forceField.setOctaves(octaves);
}

void PUForceFieldAffector::setFrequency(double frequency)
{
    _frequency = frequency;
    if (!_suppressGeneration)
        _forceField.setFrequency(frequency);
}

void PUForceFieldAffector::setAmplitude(double amplitude)
{
    _amplitude = amplitude;
    if (!_suppressGeneration)
        _forceField.setAmplitude(amplitude);
}

void PUForceFieldAffector::setPersistence(double persistence)
{
    _persistence = persistence;
    if (!_suppressGeneration)
        _forceField.setPersistence(persistence);
}

void PUForceFieldAffector::setForceFieldSize(unsigned int forceFieldSize)
{
    _forceFieldSize = forceFieldSize;
    if (!_suppressGeneration)
        _forceField.setForceFieldSize(forceFieldSize);
}

void PUForceFieldAffector::setWorldSize(const Vec3& worldSize)
{
    _worldSize = worldSize;
    if (!_suppressGeneration)
        _forceField.setWorldSize(worldSize);
}

void PUForceFieldAffector::setMovement(const Vec3& movement)
{
    _movement = movement;
    // This flag is also written by setMovementFrequency, so the later of the two calls decides
    // whether the field moves.
    _movementSet = movement != Vec3();
}

void PUForceFieldAffector::setMovementFrequency(float frequency)
{
    _movementFrequency = frequency;
    _movementSet = frequency > 0.0f;
}

void PUForceFieldAffector::notifyStart()
{
    // Restarts the swing at phase zero, where the displacement is zero.
    _movementFrequencyCount = 0.0f;
}

void PUForceFieldAffector::prepare()
{
    _forceField.initialise(_forceFieldType, getDerivedPosition(), _forceFieldSize, _octaves,
                           _frequency, _amplitude, _persistence, _worldSize);
    // Remembers the resting corner. preUpdateAffector places the field relative to it, so it has
    // to be taken again whenever the field is built at a new position.
    _basePosition = _forceField.getForceFieldPositionBase();
}

void PUForceFieldAffector::preUpdateAffector(float deltaTime)
{
    // A swing shorter than one time step is not followed. The test also guarantees that the single
    // subtraction below is enough to wrap the counter.
    if (!_movementSet || _movementFrequency < deltaTime)
        return;
    _movementFrequencyCount += deltaTime;
    // With a period of 2, a count of 1.9 and a step of 0.3, the counter reaches 2.2 and wraps to
    // 0.2, keeping the remainder so the swing stays even.
    if (_movementFrequencyCount > _movementFrequency)
        _movementFrequencyCount -= _movementFrequency;
    // Despite its name, _movementFrequency acts as the length of one full swing. With a value of 4
    // and a count of 1, the phase is a quarter turn, the sine is 1 and the field is displaced by
    // the whole of _movement.
    const double phase =
        static_cast<double>(_movementFrequencyCount) * 2.0 * M_PI / _movementFrequency;
    _displacement = _movement * static_cast<float>(std::sin(phase));
    // Computed from the resting corner rather than from the last position, so rounding errors do
    // not add up and the field does not drift.
    _forceField.setForceFieldPositionBase(_basePosition + _displacement);
}

void PUForceFieldAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    _forceField.determineForce(particle->position, _force, _delta);
    if (_ignoreNegativeX)
        _force.x = 0.0f;
    if (_ignoreNegativeY)
        _force.y = 0.0f;
    if (_ignoreNegativeZ)
        _force.z = 0.0f;
    // The force changes the direction in proportion to time: a force of 2 on x, a scale of 3 and a
    // step of 0.5 add 3 to direction.x.
    particle->direction += _force * (_scaleForce * deltaTime);
}

// The target must be a PUForceFieldAffector, as the cast is unchecked. The setters bring the
// target's own field up to date as well; the field's noise and resting position are not copied and
// come from the target's prepare.
void PUForceFieldAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* field = static_cast<PUForceFieldAffector*>(affector);
    field->setForceFieldType(_forceFieldType);
    field->_delta = _delta;
    field->_scaleForce = _scaleForce;
    field->setOctaves(_octaves);
    field->setFrequency(_frequency);
    field->setAmplitude(_amplitude);
    field->setPersistence(_persistence);
    field->setForceFieldSize(_forceFieldSize);
    field->setWorldSize(_worldSize);
    field->_ignoreNegativeX = _ignoreNegativeX;
    field->_ignoreNegativeY = _ignoreNegativeY;
    field->_ignoreNegativeZ = _ignoreNegativeZ;
    // Assigned directly, not through the setters: each movement setter recomputes the flag from
    // its own argument and could change the copied state.
    field->_movementSet = _movementSet;
    field->_movementFrequency = _movementFrequency;
    field->_movement = _movement;
}

namespace {

// Applies one keyword of the force field to `affector`; false when it is none or its value does
// not read.
bool applyForceFieldProperty(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                             PUForceFieldAffector* affector)
{
    const std::string& name = property->name;
    float real = 0.0f;
    unsigned int count = 0;
    bool flag = false;
    Vec3 vector;
    std::string word;
    if (name == "forcefield_type")
    {
        // Only these two words are accepted; any other returns false and leaves the type
        // unchanged.
        if (!puproperty::readString(compiler, property, &word)
            || (word != "realtime" && word != "matrix"))
            return false;
        affector->setForceFieldType(word == "matrix" ? PUForceField::MATRIX
                                                     : PUForceField::REALTIME);
        return true;
    }
    if (name == "octaves" || name == "forcefield_size")
    {
        if (!puproperty::readUInt(compiler, property, &count))
            return false;
        if (name == "octaves")
            affector->setOctaves(static_cast<uint16_t>(count));
        else
            affector->setForceFieldSize(count);
        return true;
    }
    if (name == "worldsize" || name == "movement")
    {
        if (!puproperty::readVector3(compiler, property, &vector))
            return false;
        if (name == "worldsize")
            affector->setWorldSize(vector);
        else
            affector->setMovement(vector);
        return true;
    }
    // Stays null when the name is not one of the three flags, and the keyword then goes on to the
    // numeric settings.
    void (PUForceFieldAffector::*flagSetter)(bool) = nullptr;
    if (name == "ignore_negative_x")
        flagSetter = &PUForceFieldAffector::setIgnoreNegativeX;
    else if (name == "ignore_negative_y")
        flagSetter = &PUForceFieldAffector::setIgnoreNegativeY;
    else if (name == "ignore_negative_z")
        flagSetter = &PUForceFieldAffector::setIgnoreNegativeZ;
    if (flagSetter)
    {
        if (!puproperty::readBool(compiler, property, &flag))
            return false;
        (affector->*flagSetter)(flag);
        return true;
    }
    // What is left takes a single number, so the value is read before the name is tested. An
    // unknown keyword ends in false whether or not its value is a number.
    if (!puproperty::readReal(compiler, property, &real))
        return false;
    if (name == "delta")
        affector->setDelta(real);
    else if (name == "force")
        affector->setScaleForce(real);
    else if (name == "frequency")
        affector->setFrequency(real);
    else if (name == "amplitude")
        affector->setAmplitude(real);
    else if (name == "persistence")
        affector->setPersistence(real);
    else if (name == "movement_frequency")
        affector->setMovementFrequency(real);
    else
        return false;
    return true;
}

} // namespace

bool PUForceFieldAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                            PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUForceFieldAffector>(property->parent);
    // The property is declined when its parent did not build a force field affector.
    if (!affector)
        return false;
    // The field itself is built when the system prepares; translation only records the settings.
    affector->suppressGeneration(true);
    // The result is held in a local so that forwarding is switched back on whether or not the
    // property was applied.
    const bool applied = applyForceFieldProperty(compiler, property, affector);
    affector->suppressGeneration(false);
    return applied;
}

} // namespace kite
