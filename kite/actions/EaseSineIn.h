#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts slowly along a quarter sine wave. Reverses into EaseSineOut.
class EaseSineIn : public detail::EaseCurveAction<EaseSineIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseSineIn() = default;
};

} // namespace kite
