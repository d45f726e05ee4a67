#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Steps an interval action over and over, carrying each round's overshoot into the next. It is never
// done: it ends only when it is removed. Its own duration is 0.
class RepeatForever : public ActionInterval
{
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return _innerAction; }
    // Null is refused with a log line.
    void setInnerAction(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    // Only forgets the target: the inner action is left as the last round put it.
    void stop() override { Action::stop(); }
    void step(float delta) override;
    void update(float) override {}

protected:
    RepeatForever() = default;

    ActionInterval* _innerAction = nullptr;
};

} // namespace kite
