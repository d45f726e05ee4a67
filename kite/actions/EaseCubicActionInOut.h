#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts and ends slowly along cubic curves. Reverses into itself.
class EaseCubicActionInOut : public detail::EaseCurveAction<EaseCubicActionInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseCubicActionInOut() = default;
};

} // namespace kite
