/*
 * Keeps a noise generator in step with its settings and samples it as a force. A setter stores its
 * value before calling regenerate(), because that passes the stored fields on to the virtual
 * generate(). The real-time version rebuilds the noise there and works out the scale that maps the
 * world box onto the unit cube, so generate() has to run before determineForce().
 */
#include "kite/particle3d/pu/PUForceFieldCalculationFactory.h"

#include "kite/particle3d/pu/PURealTimeForceFieldCalculationFactory.h"

namespace kite {

void PUForceFieldCalculationFactory::regenerate()
{
    generate(getForceFieldSize(), _octaves, _frequency, _amplitude, _persistence, _worldSize);
}

void PUForceFieldCalculationFactory::setOctaves(uint16_t octaves)
{
    _octaves = octaves;
    regenerate();
}

void PUForceFieldCalculationFactory::setFrequency(double frequency)
{
    _frequency = frequency;
    regenerate();
}

void PUForceFieldCalculationFactory::setAmplitude(double amplitude)
{
    _amplitude = amplitude;
    regenerate();
}

void PUForceFieldCalculationFactory::setPersistence(double persistence)
{
    _persistence = persistence;
    regenerate();
}

void PUForceFieldCalculationFactory::setForceFieldSize(unsigned int size)
{
    if (size != 0)
        regenerate();
}

void PUForceFieldCalculationFactory::setWorldSize(const Vec3& worldSize)
{
    if (worldSize == Vec3())
        return;
    _worldSize = worldSize;
    regenerate();
}

void PURealTimeForceFieldCalculationFactory::generate(unsigned int forceFieldSize, uint16_t octaves,
                                                      double frequency, double amplitude,
                                                      double persistence, const Vec3& worldSize)
{
    // generate() can also be called directly, so the arguments are kept here; a later call to a
    // single setter then regenerates with them rather than with the defaults.
    _octaves = octaves;
    _frequency = frequency;
    _amplitude = amplitude;
    _persistence = persistence;
    _worldSize = worldSize;
    _noise.initialise(octaves, frequency, amplitude, persistence);
    if (worldSize != Vec3())
        _mapScale = Vec3(1.0f / worldSize.x, 1.0f / worldSize.y, 1.0f / worldSize.z);
}

void PURealTimeForceFieldCalculationFactory::determineForce(const Vec3& position, Vec3& force,
                                                            float delta)
{
    _mappedPosition =
        Vec3(position.x * _mapScale.x, position.y * _mapScale.y, position.z * _mapScale.z);
    const float x = _mappedPosition.x;
    const float y = _mappedPosition.y;
    const float z = _mappedPosition.z;
    if (x < 0.0f || x > 1.0f || y < 0.0f || y > 1.0f || z < 0.0f || z > 1.0f)
        return;
    // Each component is the difference of the noise on either side of the point, not divided by
    // the step, so `delta` also changes the strength. In a box 500 wide, x = 250 maps to 0.5, and
    // a delta of 0.1 compares the noise at 0.6 and 0.4.
    force.x = static_cast<float>(_noise.noise(x + delta, y, z) - _noise.noise(x - delta, y, z));
    force.y = static_cast<float>(_noise.noise(x, y + delta, z) - _noise.noise(x, y - delta, z));
    force.z = static_cast<float>(_noise.noise(x, y, z + delta) - _noise.noise(x, y, z - delta));
}

} // namespace kite
