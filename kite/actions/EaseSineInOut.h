#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts and ends slowly along half a sine wave. Reverses into itself.
class EaseSineInOut : public detail::EaseCurveAction<EaseSineInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseSineInOut() = default;
};

} // namespace kite
