#pragma once

#include "kite/actions/EaseCurveAction.h"
#include "kite/actions/EaseRateAction.h"

namespace kite {

// Starts and ends slowly, a power curve of the rate on each half. Reverses into itself.
class EaseInOut : public detail::EaseCurveAction<EaseInOut, EaseRateAction>
{
    friend EaseCurveAction;

protected:
    EaseInOut() = default;
};

} // namespace kite
