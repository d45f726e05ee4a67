#pragma once

#include "kite/actions/EaseBounce.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Bounces to rest at the end. Reverses into EaseBounceIn.
class EaseBounceOut : public detail::EaseCurveAction<EaseBounceOut, EaseBounce>
{
    friend EaseCurveAction;

protected:
    EaseBounceOut() = default;
};

} // namespace kite
