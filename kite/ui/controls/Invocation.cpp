/*
 * Packs a target, a member function and an event into one autoreleased entry to be fired later.
 */
#include "kite/ui/controls/Invocation.h"

#include <new>

namespace kite::extension {

Invocation::Invocation(Ref* target, ControlActionHandler action, ControlEvent event)
    : _action(action)
    , _target(target)
    , _event(event)
{
}

Invocation* Invocation::create(Ref* target, ControlActionHandler action, ControlEvent event)
{
    auto* invocation = new (std::nothrow) Invocation(target, action, event);
    if (invocation)
        invocation->autorelease();
    return invocation;
}

void Invocation::invoke(Ref* sender)
{
    // Read once, so the check and the call use the same pointer; a destroyed target makes the call
    // do nothing.
    Ref* target = _target.get();
    if (target == nullptr || _action == nullptr)
        return;
    (target->*_action)(sender, _event);
}

} // namespace kite::extension
