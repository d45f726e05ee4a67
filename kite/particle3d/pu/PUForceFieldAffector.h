#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUForceField.h"

namespace kite {

// Pushes particles through a noise force field centred on the affector when the system starts;
// the field can swing back and forth along a movement vector.
class PUForceFieldAffector : public PUAffector
{
public:
    static PUForceFieldAffector* create() { return createAutoreleased<PUForceFieldAffector>(); }
    void notifyStart() override;
    void prepare() override;
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    // These also reach the field, unless generation is suppressed.
    void setForceFieldType(PUForceField::ForceFieldType type);
    PUForceField::ForceFieldType getForceFieldType() const { return _forceFieldType; }
    void setOctaves(uint16_t octaves);
    uint16_t getOctaves() const { return _octaves; }
    void setFrequency(double frequency);
    double getFrequency() const { return _frequency; }
    void setAmplitude(double amplitude);
    double getAmplitude() const { return _amplitude; }
    void setPersistence(double persistence);
    double getPersistence() const { return _persistence; }
    void setForceFieldSize(unsigned int forceFieldSize);
    unsigned int getForceFieldSize() const { return _forceFieldSize; }
    void setWorldSize(const Vec3& worldSize);
    const Vec3& getWorldSize() const { return _worldSize; }

    // The sampling step, in unit-cube units.
    void setDelta(float delta) { _delta = delta; }
    float getDelta() const { return _delta; }
    // From force to change of direction per second.
    void setScaleForce(float scaleForce) { _scaleForce = scaleForce; }
    float getScaleForce() const { return _scaleForce; }
    void setIgnoreNegativeX(bool ignore) { _ignoreNegativeX = ignore; }
    bool getIgnoreNegativeX() const { return _ignoreNegativeX; }
    void setIgnoreNegativeY(bool ignore) { _ignoreNegativeY = ignore; }
    bool getIgnoreNegativeY() const { return _ignoreNegativeY; }
    void setIgnoreNegativeZ(bool ignore) { _ignoreNegativeZ = ignore; }
    bool getIgnoreNegativeZ() const { return _ignoreNegativeZ; }
    // The swing's amplitude; a zero vector stops it.
    void setMovement(const Vec3& movement);
    const Vec3& getMovement() const { return _movement; }
    // The swing's period in seconds; 0 or less stops it.
    void setMovementFrequency(float frequency);
    float getMovementFrequency() const { return _movementFrequency; }
    // While set, the setters above keep their values to themselves.
    void suppressGeneration(bool suppress) { _suppressGeneration = suppress; }

    const PUForceField& getForceField() const { return _forceField; }
    const Vec3& getForce() const { return _force; }

private:
    PUForceField _forceField;
    PUForceField::ForceFieldType _forceFieldType = PUForceField::REALTIME;
    float _delta = 1.0f;
    Vec3 _force;
    float _scaleForce = 400.0f;
    uint16_t _octaves = 2;
    double _frequency = 1.0;
    double _amplitude = 1.0;
    double _persistence = 3.0;
    unsigned int _forceFieldSize = 64;
    Vec3 _worldSize{500.0f, 500.0f, 500.0f};
    bool _ignoreNegativeX = false;
    bool _ignoreNegativeY = false;
    bool _ignoreNegativeZ = false;
    Vec3 _movement{500.0f, 0.0f, 0.0f};
    bool _movementSet = false;
    float _movementFrequency = 5.0f;
    float _movementFrequencyCount = 0.0f;
    Vec3 _displacement;
    Vec3 _basePosition;
    bool _suppressGeneration = false;
};

} // namespace kite
