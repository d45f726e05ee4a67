#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Plays an action backwards: progress t gives it progress 1 - t.
class ReverseTime : public ActionInterval
{
public:
    // Runs a copy of `action`, so the same action may also run forwards elsewhere.
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;

    ReverseTime* clone() const override;
    // Forwards again: a copy of the action it plays; a copied instant action comes wrapped in a
    // one-action sequence, since every reverse of a timed action is itself timed.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    ReverseTime() = default;
    bool initWithAction(FiniteTimeAction* action);

    FiniteTimeAction* _other = nullptr;
};

} // namespace kite
