#pragma once

#include "kite/actions/EaseCurveAction.h"
#include "kite/actions/EaseRateAction.h"

namespace kite {

// Starts slowly: the time raised to the rate. Reverses into an EaseIn of the inverse rate.
class EaseIn : public detail::EaseCurveAction<EaseIn, EaseRateAction>
{
    friend EaseCurveAction;

protected:
    EaseIn() = default;
};

} // namespace kite
