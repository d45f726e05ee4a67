#pragma once

#include "kite/runtime/Vec3.h"

#include <cstdint>

namespace kite {

class PUForceFieldCalculationFactory;

// A box of space with a noise force at every point, placed by its lower corner.
class PUForceField
{
public:
    enum ForceFieldType
    {
        REALTIME = 0,
        // Computed as realtime fields are; its size setting is kept for scripts that name one.
        MATRIX = 1,
    };

    PUForceField() = default;
    virtual ~PUForceField();
    PUForceField(const PUForceField&) = delete;
    PUForceField& operator=(const PUForceField&) = delete;

    // Makes a new calculator and generates its noise; the field's own settings stay as they are.
    virtual void initialise(ForceFieldType type, unsigned int forceFieldSize, uint16_t octaves,
                            double frequency, double amplitude, double persistence,
                            const Vec3& worldSize);
    // As above, then centres the box on `position`.
    virtual void initialise(ForceFieldType type, const Vec3& position, unsigned int forceFieldSize,
                            uint16_t octaves, double frequency, double amplitude,
                            double persistence, const Vec3& worldSize);

    // Each setter also passes its value on to the calculator, when there is one.
    virtual uint16_t getOctaves() const { return _octaves; }
    virtual void setOctaves(uint16_t octaves);
    virtual double getFrequency() const { return _frequency; }
    virtual void setFrequency(double frequency);
    virtual double getAmplitude() const { return _amplitude; }
    virtual void setAmplitude(double amplitude);
    virtual double getPersistence() const { return _persistence; }
    virtual void setPersistence(double persistence);
    virtual unsigned int getForceFieldSize() const { return _forceFieldSize; }
    virtual void setForceFieldSize(unsigned int forceFieldSize);
    virtual const Vec3& getWorldSize() const { return _worldSize; }
    virtual void setWorldSize(const Vec3& worldSize);

    // Replaces the calculator with one for `type`.
    PUForceFieldCalculationFactory* createCalculationFactory(ForceFieldType type);
    PUForceFieldCalculationFactory* getForceFieldCalculationFactory() const { return _calculator; }
    // The force at `position`; zero without a calculator or outside the box.
    void determineForce(const Vec3& position, Vec3& force, float delta);
    ForceFieldType getForceFieldType() const { return _forceFieldType; }
    // Rebuilds the calculator, when there is one, from the field's own settings.
    void setForceFieldType(ForceFieldType type);
    const Vec3& getForceFieldPositionBase() const { return _positionBase; }
    void setForceFieldPositionBase(const Vec3& position) { _positionBase = position; }

private:
    uint16_t _octaves = 2;
    double _frequency = 1.0;
    double _amplitude = 1.0;
    double _persistence = 1.0;
    Vec3 _worldSize{500.0f, 500.0f, 500.0f};
    unsigned int _forceFieldSize = 64;
    PUForceFieldCalculationFactory* _calculator = nullptr;
    Vec3 _positionBase;
    ForceFieldType _forceFieldType = REALTIME;
};

} // namespace kite
