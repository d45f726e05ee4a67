#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Ends slowly along a parabola. Reverses into itself.
class EaseQuadraticActionOut : public detail::EaseCurveAction<EaseQuadraticActionOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuadraticActionOut() = default;
};

} // namespace kite
