#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Ends slowly along a quarter sine wave. Reverses into EaseSineIn.
class EaseSineOut : public detail::EaseCurveAction<EaseSineOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseSineOut() = default;
};

} // namespace kite
