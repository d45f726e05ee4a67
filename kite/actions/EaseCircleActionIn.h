#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts slowly along a quarter circle. Reverses into itself.
class EaseCircleActionIn : public detail::EaseCurveAction<EaseCircleActionIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseCircleActionIn() = default;
};

} // namespace kite
