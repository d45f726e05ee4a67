#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts very slowly along an exponential curve. Reverses into EaseExponentialOut.
class EaseExponentialIn : public detail::EaseCurveAction<EaseExponentialIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseExponentialIn() = default;
};

} // namespace kite
