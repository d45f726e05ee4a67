#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts and ends slowly along parabolas. Reverses into itself.
class EaseQuadraticActionInOut
    : public detail::EaseCurveAction<EaseQuadraticActionInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuadraticActionInOut() = default;
};

} // namespace kite
