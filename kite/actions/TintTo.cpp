#include "kite/actions/TintTo.h"

#include "kite/actions/ActionChannels.h"
#include "kite/scene/Node.h"

namespace kite {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->_to = color;
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _from = target->getColor();
}

void TintTo::update(float time)
{
    if (!_target)
        return;
    auto channel = [time](uint8_t from, uint8_t to) {
        return detail::channelValue(from + (to - from) * time);
    };
    _target->setColor(
        Color3B(channel(_from.r, _to.r), channel(_from.g, _to.g), channel(_from.b, _to.b)));
}

} // namespace kite
