#include "kite/actions/Show.h"

#include "kite/actions/Hide.h"
#include "kite/scene/Node.h"

namespace kite {

Show* Show::create()
{
    auto* action = new Show();
    action->autorelease();
    return action;
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Show::update(float)
{
    if (_target)
        _target->setVisible(true);
}

} // namespace kite
