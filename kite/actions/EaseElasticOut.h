#pragma once

#include "kite/actions/EaseCurveAction.h"
#include "kite/actions/EaseElastic.h"

namespace kite {

// Overshoots and settles like a spring. Reverses into EaseElasticIn of the same period.
class EaseElasticOut : public detail::EaseCurveAction<EaseElasticOut, EaseElastic>
{
    friend EaseCurveAction;

protected:
    EaseElasticOut() = default;
};

} // namespace kite
