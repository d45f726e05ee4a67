#pragma once

#include "kite/actions/EaseCurveAction.h"
#include "kite/actions/EaseRateAction.h"

namespace kite {

// Ends slowly: the time raised to the inverse rate. Reverses into an EaseOut of the inverse rate.
class EaseOut : public detail::EaseCurveAction<EaseOut, EaseRateAction>
{
    friend EaseCurveAction;

protected:
    EaseOut() = default;
};

} // namespace kite
