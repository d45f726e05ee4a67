#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Ends slowly along a cubic curve. Reverses into itself.
class EaseCubicActionOut : public detail::EaseCurveAction<EaseCubicActionOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseCubicActionOut() = default;
};

} // namespace kite
