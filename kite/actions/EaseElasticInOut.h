#pragma once

#include "kite/actions/EaseCurveAction.h"
#include "kite/actions/EaseElastic.h"

namespace kite {

// Springs at both ends. Reverses into itself with the same period.
class EaseElasticInOut : public detail::EaseCurveAction<EaseElasticInOut, EaseElastic>
{
    friend EaseCurveAction;

protected:
    EaseElasticInOut() = default;
};

} // namespace kite
