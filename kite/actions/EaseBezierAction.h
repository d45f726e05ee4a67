#pragma once

#include "kite/actions/EaseBezierBase.h"
#include "kite/actions/EaseCurveAction.h"

namespace kite {

// Eases along a cubic Bezier of four control values. Reverses into itself with the values in
// reverse order.
class EaseBezierAction : public detail::EaseCurveAction<EaseBezierAction, detail::EaseBezierBase>
{
    friend EaseCurveAction;

protected:
    EaseBezierAction() = default;
};

} // namespace kite
