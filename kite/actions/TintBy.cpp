#include "kite/actions/TintBy.h"

#include "kite/actions/ActionChannels.h"
#include "kite/scene/Node.h"

namespace kite {

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->_deltaR = deltaRed;
    action->_deltaG = deltaGreen;
    action->_deltaB = deltaBlue;
    action->autorelease();
    return action;
}

TintBy* TintBy::reverse() const
{
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    const Color3B& color = target->getColor();
    _fromR = color.r;
    _fromG = color.g;
    _fromB = color.b;
}

void TintBy::update(float time)
{
    if (!_target)
        return;
    auto channel = [time](int16_t from, int16_t delta) {
        return detail::channelValue(from + delta * time);
    };
    _target->setColor(
        Color3B(channel(_fromR, _deltaR), channel(_fromG, _deltaG), channel(_fromB, _deltaB)));
}

} // namespace kite
