#pragma once

#include "kite/actions/ActionEase.h"

namespace kite {

// The eases whose curve is a power of the time: the rate is the exponent.
class EaseRateAction : public ActionEase
{
public:
    float getRate() const { return _rate; }
    // Takes effect at the next update.
    void setRate(float rate) { _rate = rate; }

protected:
    EaseRateAction() = default;

    using Parameters = float;
    using Curve = float (*)(float, float);
    static constexpr bool kParametersOptional = false;
    Parameters getParameters() const { return _rate; }
    void setParameters(Parameters rate) { _rate = rate; }
    float applyCurve(Curve curve, float time) const { return curve(time, _rate); }

    float _rate = 1.0f;
};

} // namespace kite
