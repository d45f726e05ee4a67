#pragma once

#include "kite/actions/EaseBounce.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Bounces at both ends. Reverses into itself.
class EaseBounceInOut : public detail::EaseCurveAction<EaseBounceInOut, EaseBounce>
{
    friend EaseCurveAction;

protected:
    EaseBounceInOut() = default;
};

} // namespace kite
