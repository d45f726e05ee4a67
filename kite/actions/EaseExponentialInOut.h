#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts and ends very slowly along exponential curves. Reverses into itself.
class EaseExponentialInOut : public detail::EaseCurveAction<EaseExponentialInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseExponentialInOut() = default;
};

} // namespace kite
