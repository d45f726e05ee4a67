/*
 * Makes the autoreleased filler; whoever keeps it must retain it.
 */
#include "kite/actions/ExtraAction.h"

namespace kite {

ExtraAction* ExtraAction::create()
{
    auto* action = new ExtraAction();
    action->autorelease();
    return action;
}

} // namespace kite
