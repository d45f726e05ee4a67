/*
 * Holds the settings and placement of a noise force field and leaves the noise itself to a
 * calculator it owns. Until a calculator exists, the setters only store their values and the force
 * is zero; afterwards they also pass each value on. Positions are turned into offsets from the
 * box's lower corner before the calculator sees them.
 */
#include "kite/particle3d/pu/PUForceField.h"

#include "kite/particle3d/pu/PURealTimeForceFieldCalculationFactory.h"

namespace kite {

PUForceField::~PUForceField()
{
    delete _calculator;
}

void PUForceField::initialise(ForceFieldType type, unsigned int forceFieldSize, uint16_t octaves,
                              double frequency, double amplitude, double persistence,
                              const Vec3& worldSize)
{
    if (PUForceFieldCalculationFactory* calculator = createCalculationFactory(type))
        calculator->generate(forceFieldSize, octaves, frequency, amplitude, persistence, worldSize);
}

void PUForceField::initialise(ForceFieldType type, const Vec3& position,
                              unsigned int forceFieldSize, uint16_t octaves, double frequency,
                              double amplitude, double persistence, const Vec3& worldSize)
{
    initialise(type, forceFieldSize, octaves, frequency, amplitude, persistence, worldSize);
    // Half the box is taken off to get from centre to corner: a 500-unit box centred on the origin
    // has its base at -250 on each axis, so the origin is sampled at offset 250.
    _positionBase = position - worldSize * 0.5f;
}

PUForceFieldCalculationFactory* PUForceField::createCalculationFactory(ForceFieldType type)
{
    // Deleting the old calculator invalidates pointers handed out earlier by this method or by
    // getForceFieldCalculationFactory. The field keeps ownership of the new one, so callers must
    // not delete it.
    _forceFieldType = type;
    // Matrix fields sample the noise as realtime ones do, so a script naming either moves particles.
    delete _calculator;
    _calculator = new PURealTimeForceFieldCalculationFactory();
    return _calculator;
}

void PUForceField::determineForce(const Vec3& position, Vec3& force, float delta)
{
    // Cleared first, so a caller's old value does not survive when there is no calculator.
    force = Vec3();
    if (_calculator)
        _calculator->determineForce(position - _positionBase, force, delta);
}

void PUForceField::setForceFieldType(ForceFieldType type)
{
    _forceFieldType = type;
    // The overload without a position is used, so the box stays where it is.
    if (_calculator)
        initialise(type, _forceFieldSize, _octaves, _frequency, _amplitude, _persistence,
                   _worldSize);
}

void PUForceField::setOctaves(uint16_t octaves)
{
    _octaves = octaves;
    if (_calculator)
        _calculator->setOctaves(octaves);
}

void PUForceField::setFrequency(double frequency)
{
    _frequency = frequency;
    if (_calculator)
        _calculator->setFrequency(frequency);
}

void PUForceField::setAmplitude(double amplitude)
{
    _amplitude = amplitude;
    if (_calculator)
        _calculator->setAmplitude(amplitude);
}

void PUForceField::setPersistence(double persistence)
{
    _persistence = persistence;
    if (_calculator)
        _calculator->setPersistence(persistence);
}

void PUForceField::setForceFieldSize(unsigned int forceFieldSize)
{
    _forceFieldSize = forceFieldSize;
    if (_calculator)
        _calculator->setForceFieldSize(forceFieldSize);
}

void PUForceField::setWorldSize(const Vec3& worldSize)
{
    _worldSize = worldSize;
    if (_calculator)
        _calculator->setWorldSize(worldSize);
}

} // namespace kite
