#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts and ends slowly along fourth-power curves. Reverses into itself.
class EaseQuarticActionInOut : public detail::EaseCurveAction<EaseQuarticActionInOut, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuarticActionInOut() = default;
};

} // namespace kite
