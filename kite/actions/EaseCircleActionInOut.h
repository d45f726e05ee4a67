#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts and ends slowly along quarter circles. Reverses into itself.
class EaseCircleActionInOut : public detail::EaseCurveAction<EaseCircleActionInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseCircleActionInOut() = default;
};

} // namespace kite
