#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Ends very slowly along an exponential curve. Reverses into EaseExponentialIn.
class EaseExponentialOut : public detail::EaseCurveAction<EaseExponentialOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseExponentialOut() = default;
};

} // namespace kite
