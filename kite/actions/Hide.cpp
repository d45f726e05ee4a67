/*
 * Makes its target invisible when updated, does nothing without one, and reverses into a new Show
 * action.
 */
#include "kite/actions/Hide.h"

#include "kite/actions/Show.h"
#include "kite/scene/Node.h"

namespace kite {

Hide* Hide::create()
{
    auto* action = new Hide();
    action->autorelease();
    return action;
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void Hide::update(float)
{
    if (_target)
        _target->setVisible(false);
}

} // namespace kite
