#pragma once

namespace kite {

// The amplitude of a wave-like grid effect and a rate that scales it, which an enclosing ease can
// drive; what the effect moves by is their product.
template <class Base>
class AmplitudeGridAction : public Base
{
public:
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float rate) { _amplitudeRate = rate; }

protected:
    float scaledAmplitude() const { return _amplitude * _amplitudeRate; }

    float _amplitude = 0.0f;
    float _amplitudeRate = 1.0f;
};

} // namespace kite
