#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/actions/ActionStacking.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// Moves its target by a distance in a number of parabolic hops of a height. It stacks as MoveBy
// does. A negative hop count is refused with a log line and the jump then never moves the node.
class JumpBy : public ActionInterval
{
public:
    static JumpBy* create(float duration, const Vec2& position, float height, int jumps);

    JumpBy* clone() const override { return create(_duration, _delta, _height, _jumps); }
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    JumpBy() = default;
    // False, with a log line, for a negative count; nothing is stored then.
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    detail::StackedPosition<Vec2> _position;
    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 0;
};

} // namespace kite
