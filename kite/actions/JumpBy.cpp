/*
 * Moves a node along a straight offset with parabolic hops added to its height. The start position
 * is recorded when the action starts, and each update hands the whole offset so far to the
 * stacking helper.
 */
#include "kite/actions/JumpBy.h"

#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

#include <cmath>

namespace kite {

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* action = new JumpBy();
    action->initWithDuration(duration, position, height, jumps);
    action->autorelease();
    return action;
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps)
{
    ActionInterval::initWithDuration(duration);
    // Checked before any field is stored: a refused jump keeps zero distance, height and count,
    // and create still returns it.
    if (jumps < 0)
    {
        log("%s: negative jump count %d", className().c_str(), jumps);
        return false;
    }
    _delta = position;
    _height = height;
    _jumps = jumps;
    return true;
}

JumpBy* JumpBy::reverse() const
{
    // Only the travel is negated; the hops still rise by the same height.
    return create(_duration, -_delta, _height, _jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _position.start(target->getPosition());
}

void JumpBy::update(float time)
{
    if (!_target)
        return;
    // Each hop is a parabola of the full height over its share of the time.
    float hop = std::fmod(time * static_cast<float>(_jumps), 1.0f);
    // With 2 jumps at progress 0.25, hop is 0.5 and the lift is the full height; at progress 1 hop
    // is 0, leaving exactly _delta.
    Vec2 offset(_delta.x * time, _height * 4.0f * hop * (1.0f - hop) + _delta.y * time);
    _target->setPosition(_position.next(_target->getPosition(), offset));
}

} // namespace kite
