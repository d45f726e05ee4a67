#pragma once

#include "kite/actions/ActionEase.h"

namespace kite {

// The eases that overshoot and settle like a spring; the period is that of its oscillation.
class EaseElastic : public ActionEase
{
public:
    float getPeriod() const { return _period; }
    // Takes effect at the next update.
    void setPeriod(float period) { _period = period; }

protected:
    EaseElastic() = default;

    using Parameters = float;
    using Curve = float (*)(float, float);
    static constexpr bool kParametersOptional = true;
    Parameters getParameters() const { return _period; }
    void setParameters(Parameters period) { _period = period; }
    float applyCurve(Curve curve, float time) const { return curve(time, _period); }

    float _period = 0.3f;
};

} // namespace kite
