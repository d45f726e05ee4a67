#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts slowly: the square of the time. Reverses into itself.
class EaseQuadraticActionIn : public detail::EaseCurveAction<EaseQuadraticActionIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuadraticActionIn() = default;
};

} // namespace kite
