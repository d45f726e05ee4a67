#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Backs up at the start and overshoots at the end. Reverses into itself.
class EaseBackInOut : public detail::EaseCurveAction<EaseBackInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseBackInOut() = default;
};

} // namespace kite
