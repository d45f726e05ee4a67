#pragma once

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

#include <cmath>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace kite::test {

// The 34 concrete eases, shared by the ease tests and the table of actions run without a target.
namespace tf = kite::TweenFunction;

// An inner action that remembers the last progress it was handed; its reverse is marked.
class Probe : public ActionInterval
{
public:
    static Probe* create(float duration, bool reversed = false)
    {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->reversed = reversed;
        probe->autorelease();
        return probe;
    }
    Probe* clone() const override { return create(_duration, reversed); }
    Probe* reverse() const override { return create(_duration, !reversed); }
    void update(float time) override { last = time; }

    bool reversed = false;
    float last = NAN;
};

// One row per concrete ease: how to make it around an inner action, its curve, the class its
// reverse builds and the curve that reverse applies (with the values it carried over).
struct EaseRow
{
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<float(float)> curve;
    std::type_index reverseClass;
    std::function<float(float)> reverseCurve;
};

template <class Ease>
std::function<ActionEase*(ActionInterval*)> plain()
{
    return [](ActionInterval* inner) { return Ease::create(inner); };
}

template <class Ease>
std::function<ActionEase*(ActionInterval*)> with(float parameter)
{
    return [parameter](ActionInterval* inner) { return Ease::create(inner, parameter); };
}

inline std::function<float(float)> rated(float (*curve)(float, float), float rate)
{
    return [curve, rate](float time) { return curve(time, rate); };
}

inline std::vector<EaseRow> easeFamily()
{
    auto bezier = [](ActionInterval* inner) {
        EaseBezierAction* ease = EaseBezierAction::create(inner);
        if (ease)
            ease->setBezierParamer(0, 0.2f, 0.9f, 1);
        return ease;
    };
    return {
        {"EaseIn", with<EaseIn>(2), rated(tf::easeIn, 2), typeid(EaseIn), rated(tf::easeIn, 0.5f)},
        {"EaseOut", with<EaseOut>(4), rated(tf::easeOut, 4), typeid(EaseOut),
         rated(tf::easeOut, 0.25f)},
        {"EaseInOut", with<EaseInOut>(3), rated(tf::easeInOut, 3), typeid(EaseInOut),
         rated(tf::easeInOut, 3)},
        {"EaseExponentialIn", plain<EaseExponentialIn>(), tf::expoEaseIn,
         typeid(EaseExponentialOut), tf::expoEaseOut},
        {"EaseExponentialOut", plain<EaseExponentialOut>(), tf::expoEaseOut,
         typeid(EaseExponentialIn), tf::expoEaseIn},
        {"EaseExponentialInOut", plain<EaseExponentialInOut>(), tf::expoEaseInOut,
         typeid(EaseExponentialInOut), tf::expoEaseInOut},
        {"EaseSineIn", plain<EaseSineIn>(), tf::sineEaseIn, typeid(EaseSineOut), tf::sineEaseOut},
        {"EaseSineOut", plain<EaseSineOut>(), tf::sineEaseOut, typeid(EaseSineIn), tf::sineEaseIn},
        {"EaseSineInOut", plain<EaseSineInOut>(), tf::sineEaseInOut, typeid(EaseSineInOut),
         tf::sineEaseInOut},
        {"EaseElasticIn", with<EaseElasticIn>(0.4f), rated(tf::elasticEaseIn, 0.4f),
         typeid(EaseElasticOut), rated(tf::elasticEaseOut, 0.4f)},
        {"EaseElasticOut default", plain<EaseElasticOut>(), rated(tf::elasticEaseOut, 0.3f),
         typeid(EaseElasticIn), rated(tf::elasticEaseIn, 0.3f)},
        {"EaseElasticInOut", with<EaseElasticInOut>(0.5f), rated(tf::elasticEaseInOut, 0.5f),
         typeid(EaseElasticInOut), rated(tf::elasticEaseInOut, 0.5f)},
        {"EaseBounceIn", plain<EaseBounceIn>(), tf::bounceEaseIn, typeid(EaseBounceOut),
         tf::bounceEaseOut},
        {"EaseBounceOut", plain<EaseBounceOut>(), tf::bounceEaseOut, typeid(EaseBounceIn),
         tf::bounceEaseIn},
        {"EaseBounceInOut", plain<EaseBounceInOut>(), tf::bounceEaseInOut, typeid(EaseBounceInOut),
         tf::bounceEaseInOut},
        {"EaseBackIn", plain<EaseBackIn>(), tf::backEaseIn, typeid(EaseBackOut), tf::backEaseOut},
        {"EaseBackOut", plain<EaseBackOut>(), tf::backEaseOut, typeid(EaseBackIn), tf::backEaseIn},
        {"EaseBackInOut", plain<EaseBackInOut>(), tf::backEaseInOut, typeid(EaseBackInOut),
         tf::backEaseInOut},
        {"EaseBezierAction", bezier, [](float t) { return tf::cubicBezier(0, 0.2f, 0.9f, 1, t); },
         typeid(EaseBezierAction), [](float t) { return tf::cubicBezier(1, 0.9f, 0.2f, 0, t); }},
        {"EaseQuadraticActionIn", plain<EaseQuadraticActionIn>(), tf::quadEaseIn,
         typeid(EaseQuadraticActionIn), tf::quadEaseIn},
        {"EaseQuadraticActionOut", plain<EaseQuadraticActionOut>(), tf::quadEaseOut,
         typeid(EaseQuadraticActionOut), tf::quadEaseOut},
        {"EaseQuadraticActionInOut", plain<EaseQuadraticActionInOut>(), tf::quadEaseInOut,
         typeid(EaseQuadraticActionInOut), tf::quadEaseInOut},
        {"EaseQuarticActionIn", plain<EaseQuarticActionIn>(), tf::quartEaseIn,
         typeid(EaseQuarticActionIn), tf::quartEaseIn},
        {"EaseQuarticActionOut", plain<EaseQuarticActionOut>(), tf::quartEaseOut,
         typeid(EaseQuarticActionOut), tf::quartEaseOut},
        {"EaseQuarticActionInOut", plain<EaseQuarticActionInOut>(), tf::quartEaseInOut,
         typeid(EaseQuarticActionInOut), tf::quartEaseInOut},
        {"EaseQuinticActionIn", plain<EaseQuinticActionIn>(), tf::quintEaseIn,
         typeid(EaseQuinticActionIn), tf::quintEaseIn},
        {"EaseQuinticActionOut", plain<EaseQuinticActionOut>(), tf::quintEaseOut,
         typeid(EaseQuinticActionOut), tf::quintEaseOut},
        {"EaseQuinticActionInOut", plain<EaseQuinticActionInOut>(), tf::quintEaseInOut,
         typeid(EaseQuinticActionInOut), tf::quintEaseInOut},
        {"EaseCircleActionIn", plain<EaseCircleActionIn>(), tf::circEaseIn,
         typeid(EaseCircleActionIn), tf::circEaseIn},
        {"EaseCircleActionOut", plain<EaseCircleActionOut>(), tf::circEaseOut,
         typeid(EaseCircleActionOut), tf::circEaseOut},
        {"EaseCircleActionInOut", plain<EaseCircleActionInOut>(), tf::circEaseInOut,
         typeid(EaseCircleActionInOut), tf::circEaseInOut},
        {"EaseCubicActionIn", plain<EaseCubicActionIn>(), tf::cubicEaseIn,
         typeid(EaseCubicActionIn), tf::cubicEaseIn},
        {"EaseCubicActionOut", plain<EaseCubicActionOut>(), tf::cubicEaseOut,
         typeid(EaseCubicActionOut), tf::cubicEaseOut},
        {"EaseCubicActionInOut", plain<EaseCubicActionInOut>(), tf::cubicEaseInOut,
         typeid(EaseCubicActionInOut), tf::cubicEaseInOut},
    };
}

} // namespace kite::test
