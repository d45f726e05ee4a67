/*
 * Turns a fixed end position into a distance at each start, then leaves the movement to the base
 * class.
 */
#include "kite/actions/MoveTo.h"

#include "kite/scene/Node.h"

namespace kite {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    // The depth is a target too: this form brings the node to z 0.
    return create(duration, Vec3(position.x, position.y, 0.0f));
}

MoveTo* MoveTo::create(float duration, const Vec3& position)
{
    auto* action = new MoveTo();
    // The distance stays zero until a start measures it.
    action->initWithDuration(duration, Vec3());
    action->_endPosition = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    if (!target)
        return;
    _positionDelta = _endPosition - target->getPosition3D();
}

} // namespace kite
