#pragma once

#include "kite/actions/ActionEase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Starts slowly: the fourth power of the time. Reverses into itself.
class EaseQuarticActionIn : public detail::EaseCurveAction<EaseQuarticActionIn, ActionEase>
{
    friend EaseCurveAction;

protected:
    EaseQuarticActionIn() = default;
};

} // namespace kite
