/*
 * Sets the stored position outright when updated, ignoring progress; without a target it does
 * nothing.
 */
#include "kite/actions/Place.h"

#include "kite/scene/Node.h"

namespace kite {

Place* Place::create(const Vec2& position)
{
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::update(float)
{
    if (_target)
        _target->setPosition(_position);
}

} // namespace kite
