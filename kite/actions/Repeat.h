#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Runs an action a number of times in a row, restarting it at every repetition. An instant action
// runs `times` times on the step after the repeat starts; a count of 0 runs nothing.
class Repeat : public ActionInterval
{
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return _innerAction; }
    // The duration stays that of the first inner action. Null is refused with a log line.
    void setInnerAction(FiniteTimeAction* action);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override { return _total == _times; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    unsigned int _times = 0;
    // Repetitions completed in this run.
    unsigned int _total = 0;
    // The progress at which the next repetition starts.
    float _nextDt = 0.0f;
    bool _actionInstant = false;
    FiniteTimeAction* _innerAction = nullptr;
};

} // namespace kite
