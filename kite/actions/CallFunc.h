#pragma once

#include "kite/actions/ActionInstant.h"

#include <functional>

namespace kite {

// Calls a function when it runs: the way a timeline calls back into game code (and, through a
// subclass that overrides `execute`, into scripts).
class CallFunc : public ActionInstant
{
public:
    static CallFunc* create(const std::function<void()>& function);
    ~CallFunc() override;

    // Keeps an object alive for as long as the callback may run (a script handler's owner, say).
    bool initWithTarget(Ref* target);
    Ref* getTargetCallback() const { return _selectorTarget; }
    void setTargetCallback(Ref* target) { initWithTarget(target); }

    // A copy that calls the same function and keeps the same object.
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    // A callback belongs to the node it runs on: without one (before a start, after a stop) it
    // stays silent rather than hand the function a missing node.
    void update(float) override
    {
        if (_target)
            execute();
    }
    // Calls the function; nothing without one.
    virtual void execute();

protected:
    CallFunc() = default;
    // Gives a copy this action's kept object.
    void copyTargetInto(CallFunc* copy) const { copy->initWithTarget(_selectorTarget); }

    Ref* _selectorTarget = nullptr;
    std::function<void()> _function;
};

} // namespace kite
