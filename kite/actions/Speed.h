#pragma once

#include "kite/scene/Action.h"

namespace kite {

class ActionInterval;

// Runs an interval action at a scaled rate: 0 freezes it, a negative rate runs it backwards.
class Speed : public Action
{
public:
    // Null, with a log line, without an inner action.
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _innerAction; }
    // Null is refused with a log line.
    void setInnerAction(ActionInterval* action);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float delta) override;

protected:
    Speed(ActionInterval* action, float speed);

    float _speed;
    ActionInterval* _innerAction;
};

} // namespace kite
