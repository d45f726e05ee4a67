#pragma once

#include "kite/actions/FiniteTimeAction.h"

namespace kite {

// Turns frame time into progress over a duration: the first step applies progress 0 and ignores that
// frame's time, and the step on which the elapsed time reaches the duration applies 1.
class ActionInterval : public FiniteTimeAction
{
public:
    // A duration of 0 becomes FLT_EPSILON so that progress stays defined.
    bool initWithDuration(float duration);
    float getElapsed() const { return _elapsed; }
    void setAmplitudeRate(float) {}
    float getAmplitudeRate() const { return 0.0f; }

    bool isDone() const override { return _elapsed >= _duration; }
    void startWithTarget(Node* target) override;
    // The elapsed time is not clamped, so a negative delta (a reversed Speed) moves it back.
    void step(float delta) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;

    float _elapsed = 0.0f;
    bool _firstTick = true;
};

} // namespace kite
