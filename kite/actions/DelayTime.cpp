/*
 * Makes an autoreleased pause whose clone and reverse keep its duration.
 */
#include "kite/actions/DelayTime.h"

namespace kite {

DelayTime* DelayTime::create(float duration)
{
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

} // namespace kite
