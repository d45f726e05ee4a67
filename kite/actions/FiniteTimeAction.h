#pragma once

#include "kite/scene/Action.h"

namespace kite {

// An action that lasts a known time; the base of interval and instant actions.
class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return _duration; }
    // Stored as given; interval actions substitute a tiny duration for 0 only at initialisation.
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

} // namespace kite
