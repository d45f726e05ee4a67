#include "kite/actions/JumpTo.h"

#include "kite/scene/Node.h"

namespace kite {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* action = new JumpTo();
    if (action->initWithDuration(duration, Vec2::ZERO, height, jumps))
    {
        action->_endPosition = position;
        action->_aimed = true;
    }
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const
{
    JumpTo* copy = create(_duration, _endPosition, _height, _jumps);
    // A refused jump copies as refused, not as a jump to the origin.
    copy->_aimed = _aimed;
    return copy;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    if (target && _aimed)
        _delta = _endPosition - _position.startPosition();
}

} // namespace kite
