#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Ends slowly along a fourth-power curve. Reverses into itself.
class EaseQuarticActionOut : public detail::EaseCurveAction<EaseQuarticActionOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuarticActionOut() = default;
};

} // namespace kite
