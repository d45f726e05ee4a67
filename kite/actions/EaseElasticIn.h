#pragma once

#include "kite/actions/EaseCurveAction.h"
#include "kite/actions/EaseElastic.h"

namespace kite {

// Winds up like a spring before it moves. Reverses into EaseElasticOut of the same period.
class EaseElasticIn : public detail::EaseCurveAction<EaseElasticIn, EaseElastic>
{
    friend EaseCurveAction;

protected:
    EaseElasticIn() = default;
};

} // namespace kite
