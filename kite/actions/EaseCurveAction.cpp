/*
 * Implements the ease classes through one template and a table that pairs each class with its
 * curve, the class of its reverse and a rule for carrying its values. Creation runs through make,
 * which wraps an inner action, and makeWith, which then stores the rate, period or control values.
 * On update the curve reshapes the time before it reaches the inner action, while clone and
 * reverse rebuild the ease around a cloned or reversed inner action. The member definitions live
 * here, so a class needs a row in the table to link.
 */
#include "kite/actions/EaseCurveAction.h"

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
#include "kite/actions/EaseIn.h"
#include "kite/actions/EaseInOut.h"
#include "kite/actions/EaseOut.h"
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
#include "kite/actions/TweenFunction.h"

#include <array>

namespace kite::detail {

// Both create forms, clone and reverse end up here. The protected constructor of Self is reachable
// because each ease class befriends its EaseCurveAction base.
template <class Self, class Base>
Self* EaseCurveAction<Self, Base>::make(ActionInterval* action)
{
    auto* ease = new Self();
    if (!ease->initWithAction(action))
    {
        // The object is not in the autorelease pool yet, so the reference from new has to be
        // dropped by hand.
        ease->release();
        return nullptr;
    }
    // The pool now owns the creating reference; a caller that keeps the ease must retain it.
    ease->autorelease();
    return ease;
}

template <class Self, class Base>
Self* EaseCurveAction<Self, Base>::makeWith(ActionInterval* action,
                                            const typename Base::Parameters& parameters)
{
    Self* ease = make(action);
    // A failed make has nothing to store values in, so its null passes straight through to the
    // caller.
    if (ease)
        ease->setParameters(parameters);
    return ease;
}

template <class Self, class Base>
Base* EaseCurveAction<Self, Base>::clone() const
{
    // A missing inner action is passed on as null, which leaves the refusal to make. The values
    // are read from this ease now, so a rate or period changed after creation carries over to the
    // copy.
    return makeWith(this->_inner ? this->_inner->clone() : nullptr, this->getParameters());
}

template <class Self, class Base>
ActionEase* EaseCurveAction<Self, Base>::reverse() const
{
    using Row = EaseRow<Self>;
    // The inner action is reversed first because its result decides whether there is anything to
    // wrap.
    ActionInterval* innerReverse = this->_inner ? this->_inner->reverse() : nullptr;
    // An absolute inner action has no reverse, and then neither has the ease.
    if (!innerReverse)
        return nullptr;
    // The values come from this ease, pass through the rule of its own row and land in the reverse
    // class: an EaseElasticIn of period 0.5 gives an EaseElasticOut of period 0.5. Calling the
    // protected makeWith of another ease class relies on the template friend declaration in the
    // header.
    return Row::Reverse::makeWith(innerReverse,
                                  typename Row::ReverseParameters()(this->getParameters()));
}

template <class Self, class Base>
void EaseCurveAction<Self, Base>::update(float time)
{
    // The row supplies the bare function and applyCurve of the base adds the stored values, such
    // as the rate or the four controls. The result is not clamped here, since some curves
    // overshoot on purpose.
    this->updateInner(this->applyCurve(EaseRow<Self>::curve, time));
}

namespace {

// How a reverse carries the values of its source.
struct Keep
{
    // A template because the type of the values differs by base: a float for rates and periods, an
    // array for Bezier controls.
    template <class Parameters>
    Parameters operator()(const Parameters& parameters) const
    {
        return parameters;
    }
};

// The opposite power curve.
struct Invert
{
    // A rate of 4 becomes 0.25, and reversing again brings back 4.
    float operator()(float rate) const { return 1.0f / rate; }
};

// The same Bezier curve walked from its end.
struct ReverseOrder
{
    std::array<float, 4> operator()(const std::array<float, 4>& controls) const
    {
        // Controls (0, 0.2, 0.6, 1) become (1, 0.6, 0.2, 0).
        return {controls[3], controls[2], controls[1], controls[0]};
    }
};

} // namespace

// The family table: class, curve, class of its reverse, how the reverse carries the values.
#define KITE_EASE_ROW(Class, CurveName, ReverseClass, ReverseRule)                                 \
    template <>                                                                                    \
    struct EaseRow<Class>                                                                          \
    {                                                                                              \
        static constexpr auto curve = &TweenFunction::CurveName;                                   \
        using Reverse = ReverseClass;                                                              \
        using ReverseParameters = ReverseRule;                                                     \
    };                                                                                             \
    template class EaseCurveAction<Class, Class::EaseBase>;

// Each row specializes EaseRow before it instantiates the class, because update and reverse look
// the row up. The curve must match the Curve type of the base, so a rate ease needs a function of
// time and rate. Classes that reverse into each other must name each other in both rows, or
// reversing twice would not return to the first class. EaseIn and EaseOut invert their rate, while
// EaseInOut keeps it.
KITE_EASE_ROW(EaseIn, easeIn, EaseIn, Invert)
KITE_EASE_ROW(EaseOut, easeOut, EaseOut, Invert)
KITE_EASE_ROW(EaseInOut, easeInOut, EaseInOut, Keep)
KITE_EASE_ROW(EaseExponentialIn, expoEaseIn, EaseExponentialOut, Keep)
KITE_EASE_ROW(EaseExponentialOut, expoEaseOut, EaseExponentialIn, Keep)
KITE_EASE_ROW(EaseExponentialInOut, expoEaseInOut, EaseExponentialInOut, Keep)
KITE_EASE_ROW(EaseSineIn, sineEaseIn, EaseSineOut, Keep)
KITE_EASE_ROW(EaseSineOut, sineEaseOut, EaseSineIn, Keep)
KITE_EASE_ROW(EaseSineInOut, sineEaseInOut, EaseSineInOut, Keep)
KITE_EASE_ROW(EaseElasticIn, elasticEaseIn, EaseElasticOut, Keep)
KITE_EASE_ROW(EaseElasticOut, elasticEaseOut, EaseElasticIn, Keep)
KITE_EASE_ROW(EaseElasticInOut, elasticEaseInOut, EaseElasticInOut, Keep)
KITE_EASE_ROW(EaseBounceIn, bounceEaseIn, EaseBounceOut, Keep)
KITE_EASE_ROW(EaseBounceOut, bounceEaseOut, EaseBounceIn, Keep)
KITE_EASE_ROW(EaseBounceInOut, bounceEaseInOut, EaseBounceInOut, Keep)
KITE_EASE_ROW(EaseBackIn, backEaseIn, EaseBackOut, Keep)
KITE_EASE_ROW(EaseBackOut, backEaseOut, EaseBackIn, Keep)
KITE_EASE_ROW(EaseBackInOut, backEaseInOut, EaseBackInOut, Keep)
KITE_EASE_ROW(EaseBezierAction, cubicBezier, EaseBezierAction, ReverseOrder)
KITE_EASE_ROW(EaseQuadraticActionIn, quadEaseIn, EaseQuadraticActionIn, Keep)
KITE_EASE_ROW(EaseQuadraticActionOut, quadEaseOut, EaseQuadraticActionOut, Keep)
KITE_EASE_ROW(EaseQuadraticActionInOut, quadEaseInOut, EaseQuadraticActionInOut, Keep)
KITE_EASE_ROW(EaseQuarticActionIn, quartEaseIn, EaseQuarticActionIn, Keep)
KITE_EASE_ROW(EaseQuarticActionOut, quartEaseOut, EaseQuarticActionOut, Keep)
KITE_EASE_ROW(EaseQuarticActionInOut, quartEaseInOut, EaseQuarticActionInOut, Keep)
KITE_EASE_ROW(EaseQuinticActionIn, quintEaseIn, EaseQuinticActionIn, Keep)
KITE_EASE_ROW(EaseQuinticActionOut, quintEaseOut, EaseQuinticActionOut, Keep)
KITE_EASE_ROW(EaseQuinticActionInOut, quintEaseInOut, EaseQuinticActionInOut, Keep)
KITE_EASE_ROW(EaseCircleActionIn, circEaseIn, EaseCircleActionIn, Keep)
KITE_EASE_ROW(EaseCircleActionOut, circEaseOut, EaseCircleActionOut, Keep)
KITE_EASE_ROW(EaseCircleActionInOut, circEaseInOut, EaseCircleActionInOut, Keep)
KITE_EASE_ROW(EaseCubicActionIn, cubicEaseIn, EaseCubicActionIn, Keep)
KITE_EASE_ROW(EaseCubicActionOut, cubicEaseOut, EaseCubicActionOut, Keep)
KITE_EASE_ROW(EaseCubicActionInOut, cubicEaseInOut, EaseCubicActionInOut, Keep)

#undef KITE_EASE_ROW

} // namespace kite::detail
