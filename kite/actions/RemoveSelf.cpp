/*
 * Detaches the target from its parent when updated, passing on the cleanup choice made at
 * creation.
 */
#include "kite/actions/RemoveSelf.h"

#include "kite/scene/Node.h"

namespace kite {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

void RemoveSelf::update(float)
{
    if (_target)
        _target->removeFromParentAndCleanup(_cleanup);
}

} // namespace kite
