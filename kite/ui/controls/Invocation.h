#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/WeakRef.h"

namespace kite::extension {

// The single control event bits a control fires; masks combine them.
enum class ControlEvent : int
{
    TOUCH_DOWN = 1 << 0,
    DRAG_INSIDE = 1 << 1,
    DRAG_OUTSIDE = 1 << 2,
    DRAG_ENTER = 1 << 3,
    DRAG_EXIT = 1 << 4,
    TOUCH_UP_INSIDE = 1 << 5,
    TOUCH_UP_OUTSIDE = 1 << 6,
    TOUCH_CANCEL = 1 << 7,
    VALUE_CHANGED = 1 << 8,
};

// A member function of a Ref subclass that a control calls with itself and the event it fires.
using ControlActionHandler = void (Ref::*)(Ref* sender, ControlEvent event);

// One (target, action, event) entry of a control's dispatch table. The target is held weakly: an
// entry whose target has been destroyed is skipped rather than called on freed memory.
class Invocation : public Ref
{
public:
    static Invocation* create(Ref* target, ControlActionHandler action, ControlEvent event);

    virtual ControlActionHandler getAction() const { return _action; }
    // Null once the target is gone.
    virtual Ref* getTarget() const { return _target.get(); }
    virtual ControlEvent getControlEvent() const { return _event; }

    void invoke(Ref* sender);

private:
    Invocation(Ref* target, ControlActionHandler action, ControlEvent event);

    ControlActionHandler _action;
    WeakRef<Ref> _target;
    ControlEvent _event;
};

} // namespace kite::extension
