#include "kite/actions/ToggleVisibility.h"

#include "kite/scene/Node.h"

namespace kite {

ToggleVisibility* ToggleVisibility::create()
{
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

ActionInstant* ToggleVisibility::reverse() const
{
    return create();
}

void ToggleVisibility::update(float)
{
    if (_target)
        _target->setVisible(!_target->isVisible());
}

} // namespace kite
