#pragma once

#include "kite/particle3d/pu/PUBaseForceAffector.h"

namespace kite {

// A force whose strength follows a sine wave; each full turn may draw a new frequency from its range.
class PUSineForceAffector : public PUBaseForceAffector
{
public:
    static PUSineForceAffector* create() { return createAutoreleased<PUSineForceAffector>(); }
    void preUpdateAffector(float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    float getFrequencyMin() const { return _frequencyMin; }
    // Also the current frequency when the range's top lies below it.
    void setFrequencyMin(float frequency);
    float getFrequencyMax() const { return _frequencyMax; }
    // Also the current frequency.
    void setFrequencyMax(float frequency);
    float getFrequency() const { return _frequency; }
    float getAngle() const { return _angle; }

private:
    // Starts past a full turn, so the first update restarts the wave.
    float _angle = 361.0f;
    float _frequencyMin = 1.0f;
    float _frequencyMax = 1.0f;
    float _frequency = 1.0f;
};

} // namespace kite
