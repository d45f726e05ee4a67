#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Runs an action on another node than the one it was added to: the node it is added to only decides
// which node's actions it belongs with (pausing, removal); the child acts on the forced target.
class TargetedAction : public ActionInterval
{
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    Node* getForcedTarget() const { return _forcedTarget; }
    void setForcedTarget(Node* forcedTarget);

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    // Stops the child only; its own target stays set.
    void stop() override;
    void update(float time) override;

protected:
    TargetedAction() = default;
    bool initWithTarget(Node* target, FiniteTimeAction* action);

    FiniteTimeAction* _action = nullptr;
    Node* _forcedTarget = nullptr;
};

} // namespace kite
