#pragma once

#include "kite/actions/EaseBounce.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Bounces up from the start. Reverses into EaseBounceOut.
class EaseBounceIn : public detail::EaseCurveAction<EaseBounceIn, EaseBounce>
{
    friend EaseCurveAction;

protected:
    EaseBounceIn() = default;
};

} // namespace kite
