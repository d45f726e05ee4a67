/*
 * Turns a frame's tween type into the ease wrapped around its action. A kind of frame builds its
 * plain action in getAction and passes it through getEasingAction, which takes the Bezier ease for
 * -1, a table entry for 1 to 30 and otherwise hands the action back unwrapped. The base class
 * makes no action of its own, and its two-argument getAction forwards to the one-argument one.
 */
#include "kite/editor-support/studio/ActionFrame.h"

#include "kite/actions/EaseBackIn.h"
#include "kite/actions/EaseBackInOut.h"
#include "kite/actions/EaseBackOut.h"
#include "kite/actions/EaseBezierAction.h"
#include "kite/actions/EaseBounceIn.h"
#include "kite/actions/EaseBounceInOut.h"
#include "kite/actions/EaseBounceOut.h"
#include "kite/actions/EaseCircleActionIn.h"
#include "kite/actions/EaseCircleActionInOut.h"
#include "kite/actions/EaseCircleActionOut.h"
#include "kite/actions/EaseCubicActionIn.h"
#include "kite/actions/EaseCubicActionInOut.h"
#include "kite/actions/EaseCubicActionOut.h"
#include "kite/actions/EaseElasticIn.h"
#include "kite/actions/EaseElasticInOut.h"
#include "kite/actions/EaseElasticOut.h"
#include "kite/actions/EaseExponentialIn.h"
#include "kite/actions/EaseExponentialInOut.h"
#include "kite/actions/EaseExponentialOut.h"
#include "kite/actions/EaseQuadraticActionIn.h"
#include "kite/actions/EaseQuadraticActionInOut.h"
#include "kite/actions/EaseQuadraticActionOut.h"
#include "kite/actions/EaseQuarticActionIn.h"
#include "kite/actions/EaseQuarticActionInOut.h"
#include "kite/actions/EaseQuarticActionOut.h"
#include "kite/actions/EaseQuinticActionIn.h"
#include "kite/actions/EaseQuinticActionInOut.h"
#include "kite/actions/EaseQuinticActionOut.h"
#include "kite/actions/EaseSineIn.h"
#include "kite/actions/EaseSineInOut.h"
#include "kite/actions/EaseSineOut.h"
#include "kite/runtime/Log.h"

#include <iterator>

namespace studio {

namespace {

using EaseFactory = kite::ActionInterval* (*)(kite::ActionInterval*);

// Gives the create functions of all the ease classes one signature, returning the common base
// pointer, so that a single table can hold them.
template <class Ease>
kite::ActionInterval* ease(kite::ActionInterval* action)
{
    return Ease::create(action);
}

// Tween types 1 to 30 in order: families of three, each in, out and in-out.
const EaseFactory kEaseByTweenType[] = {
    ease<kite::EaseSineIn>,
    ease<kite::EaseSineOut>,
    ease<kite::EaseSineInOut>,
    ease<kite::EaseQuadraticActionIn>,
    ease<kite::EaseQuadraticActionOut>,
    ease<kite::EaseQuadraticActionInOut>,
    ease<kite::EaseCubicActionIn>,
    ease<kite::EaseCubicActionOut>,
    ease<kite::EaseCubicActionInOut>,
    ease<kite::EaseQuarticActionIn>,
    ease<kite::EaseQuarticActionOut>,
    ease<kite::EaseQuarticActionInOut>,
    ease<kite::EaseQuinticActionIn>,
    ease<kite::EaseQuinticActionOut>,
    ease<kite::EaseQuinticActionInOut>,
    ease<kite::EaseExponentialIn>,
    ease<kite::EaseExponentialOut>,
    ease<kite::EaseExponentialInOut>,
    ease<kite::EaseCircleActionIn>,
    ease<kite::EaseCircleActionOut>,
    ease<kite::EaseCircleActionInOut>,
    ease<kite::EaseElasticIn>,
    ease<kite::EaseElasticOut>,
    ease<kite::EaseElasticInOut>,
    ease<kite::EaseBackIn>,
    ease<kite::EaseBackOut>,
    ease<kite::EaseBackInOut>,
    ease<kite::EaseBounceIn>,
    ease<kite::EaseBounceOut>,
    ease<kite::EaseBounceInOut>,
};

// Handled apart from the table: -1 cannot index it, and this ease also needs the frame's
// parameters, which an EaseFactory has no way to receive.
const int kCustomBezier = -1;
const int kBezierValues = 4;

} // namespace

ActionFrame::ActionFrame() = default;

kite::ActionInterval* ActionFrame::getAction(float)
{
    kite::log("Need a definition of <getAction> for ActionFrame");
    return nullptr;
}

// The call is virtual, so a kind that overrides only the one-argument form still gets its own
// action here. The source is never touched and may be null.
kite::ActionInterval* ActionFrame::getAction(float duration, ActionFrame*)
{
    return getAction(duration);
}

// Accepts a list of any length; getEasingAction checks the length when it needs the values and
// ignores those past the fourth.
void ActionFrame::setEasingParameter(const std::vector<float>& parameters)
{
    _easingParameter = parameters;
}

kite::ActionInterval* ActionFrame::getEasingAction(kite::ActionInterval* action)
{
    // Lets the kinds pass on what a create call returned without testing it first.
    if (!action)
        return nullptr;
    // Must come before the range check below, which would treat -1 as linear.
    if (_easingType == kCustomBezier)
    {
        // The curve needs all four control values; without them the frame stays linear.
        if (_easingParameter.size() < kBezierValues)
            return action;
        kite::EaseBezierAction* bezier = kite::EaseBezierAction::create(action);
        bezier->setBezierParamer(_easingParameter[0], _easingParameter[1], _easingParameter[2],
                                 _easingParameter[3]);
        return bezier;
    }
    const int eases = static_cast<int>(std::size(kEaseByTweenType));
    // The default type 0 ends here, as does 31 or more, so the table is never read outside its
    // bounds.
    if (_easingType < 1 || _easingType > eases)
        return action;
    // Types count from 1 and the table from 0: type 4 reads entry 3, EaseQuadraticActionIn.
    return kEaseByTweenType[_easingType - 1](action);
}

} // namespace studio
