/*
 * Holds a function and, optionally, a retained object that is released with the action; clones
 * share both.
 */
#include "kite/actions/CallFunc.h"

namespace kite {

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    auto* action = new CallFunc();
    action->_function = function;
    action->autorelease();
    return action;
}

CallFunc::~CallFunc()
{
    if (_selectorTarget)
        _selectorTarget->release();
}

bool CallFunc::initWithTarget(Ref* target)
{
    assignRetained(_selectorTarget, target);
    return true;
}

CallFunc* CallFunc::clone() const
{
    CallFunc* copy = create(_function);
    copyTargetInto(copy);
    return copy;
}

void CallFunc::execute()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (_function)
        _function();
}

} // namespace kite
