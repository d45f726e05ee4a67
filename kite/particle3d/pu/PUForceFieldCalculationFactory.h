#pragma once

#include "kite/particle3d/pu/PUNoise3D.h"
#include "kite/runtime/Vec3.h"

#include <cstdint>

namespace kite {

// Turns a noise into forces over a box of space mapped onto the unit cube. Every change of a
// setting regenerates the noise.
class PUForceFieldCalculationFactory
{
public:
    virtual ~PUForceFieldCalculationFactory() = default;

    virtual void generate(unsigned int forceFieldSize, uint16_t octaves, double frequency,
                          double amplitude, double persistence, const Vec3& worldSize) = 0;
    // The force at `position`, relative to the field's lower corner; a point outside the field
    // leaves `force` as it was.
    virtual void determineForce(const Vec3& position, Vec3& force, float delta) = 0;

    virtual uint16_t getOctaves() const { return _octaves; }
    virtual void setOctaves(uint16_t octaves);
    virtual double getFrequency() const { return _frequency; }
    virtual void setFrequency(double frequency);
    virtual double getAmplitude() const { return _amplitude; }
    virtual void setAmplitude(double amplitude);
    virtual double getPersistence() const { return _persistence; }
    virtual void setPersistence(double persistence);
    virtual unsigned int getForceFieldSize() const { return 1; }
    // Regenerates unless `size` is 0; the size itself is not kept.
    virtual void setForceFieldSize(unsigned int size);
    virtual const Vec3& getWorldSize() const { return _worldSize; }
    // A zero size is ignored.
    virtual void setWorldSize(const Vec3& worldSize);

    // The last point sampled, in unit-cube space.
    const Vec3& getMappedPosition() const { return _mappedPosition; }

protected:
    void regenerate();

    PUNoise3D _noise;
    uint16_t _octaves = 2;
    double _frequency = 1.0;
    double _amplitude = 1.0;
    double _persistence = 1.0;
    Vec3 _mapScale;
    Vec3 _worldSize{500.0f, 500.0f, 500.0f};
    Vec3 _mappedPosition;
};

} // namespace kite
