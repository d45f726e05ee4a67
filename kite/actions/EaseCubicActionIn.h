#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts slowly: the cube of the time. Reverses into itself.
class EaseCubicActionIn : public detail::EaseCurveAction<EaseCubicActionIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseCubicActionIn() = default;
};

} // namespace kite
