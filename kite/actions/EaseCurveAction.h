#pragma once

#include "kite/actions/ActionEase.h"

#include <type_traits>

namespace kite::detail {

// One row of the ease family table (EaseCurveAction.cpp): the curve a class applies, the class its
// reverse builds and how that reverse carries the rate, period or control values.
template <class Self>
struct EaseRow;

// Every concrete ease class: Self names the class, Base the ease base whose values the curve takes
// (ActionEase, EaseRateAction, EaseElastic, EaseBounce or EaseBezierBase). The members are defined
// once, next to the family table, and instantiated there for each row.
template <class Self, class Base>
class EaseCurveAction : public Base
{
public:
    using EaseBase = Base;

    // Null, with a log line, without an inner action. Eases whose values have defaults (all but the
    // rate eases) take this form.
    template <class B = Base, std::enable_if_t<B::kParametersOptional, int> = 0>
    static Self* create(ActionInterval* action)
    {
        return make(action);
    }
    // The rate or period, stored once the ease is made.
    template <class B = Base,
              std::enable_if_t<std::is_same_v<typename B::Parameters, float>, int> = 0>
    static Self* create(ActionInterval* action, float parameter)
    {
        return makeWith(action, parameter);
    }

    // The same class around a copy of the inner action, with the same values.
    Base* clone() const override;
    // The class of the row around the inner action's reverse; null when that has none.
    ActionEase* reverse() const override;
    void update(float time) override;

protected:
    EaseCurveAction() = default;

    static Self* make(ActionInterval* action);
    static Self* makeWith(ActionInterval* action, const typename Base::Parameters& parameters);

    template <class, class>
    friend class EaseCurveAction;
};

} // namespace kite::detail
