/*
 * Holds the settings of a wave that getValue() computes from its input; with the defaults it is a
 * sine of period 1 running between -1 and 1. The setters check nothing and take effect with the
 * next getValue().
 */
#pragma once

#include "kite/particle3d/pu/PUDynamicAttribute.h"

namespace kite {

// A sine or square wave: base + amplitude * wave(phase + 2 pi frequency x).
class PUDynamicAttributeOscillate : public PUDynamicAttribute
{
public:
    enum OscillationType
    {
        SINE = 0,
        SQUARE = 1,
    };

    PUDynamicAttributeOscillate()
        : PUDynamicAttribute(OSCILLATE)
    {
    }

    float getValue(float x) override;
    void copyAttributesTo(PUDynamicAttribute* target) override;
    PUDynamicAttribute* clone() override { return cloneAs<PUDynamicAttributeOscillate>(); }

    void setOscillationType(OscillationType type) { _oscillationType = type; }
    OscillationType getOscillationType() const { return _oscillationType; }
    void setFrequency(float frequency) { _frequency = frequency; }
    // Radians, added to the angle as is: half of pi starts a sine wave at its peak.
    void setPhase(float phase) { _phase = phase; }
    void setBase(float base) { _base = base; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }

private:
    OscillationType _oscillationType = SINE;
    float _frequency = 1.0f;
    float _phase = 0.0f;
    float _base = 0.0f;
    float _amplitude = 1.0f;
};

} // namespace kite
