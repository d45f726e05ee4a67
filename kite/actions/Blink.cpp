/*
 * Derives visibility from progress alone and restores the remembered state on stop.
 */
#include "kite/actions/Blink.h"

#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

#include <cmath>

namespace kite {

Blink* Blink::create(float duration, int blinks)
{
    auto* action = new Blink();
    action->initWithDuration(duration);
    if (blinks < 0)
        log("Blink: negative blink count %d", blinks);
    else
        action->_times = blinks;
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _originalState = target->isVisible();
}

void Blink::stop()
{
    if (_target)
        _target->setVisible(_originalState);
    ActionInterval::stop();
}

void Blink::update(float time)
{
    // A finished action is skipped because progress 1 would land on the start of a hidden half.
    if (!_target || isDone() || _times <= 0)
        return;
    float slice = 1.0f / static_cast<float>(_times);
    // With 4 blinks a slice is 0.25: time 0.3 is 0.05 into it, hidden; 0.4 is 0.15 into it, shown.
    _target->setVisible(std::fmod(time, slice) > slice * 0.5f);
}

} // namespace kite
