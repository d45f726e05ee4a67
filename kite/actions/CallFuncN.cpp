/*
 * Keeps its function in _functionN and leaves the inherited _function empty, which is why clone
 * and execute are both overridden here.
 */
#include "kite/actions/CallFuncN.h"

namespace kite {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    auto* action = new CallFuncN();
    action->_functionN = function;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const
{
    CallFuncN* copy = create(_functionN);
    copyTargetInto(copy);
    return copy;
}

void CallFuncN::execute()
{
    if (_functionN)
        _functionN(_target);
}

} // namespace kite
