/*
 * Moves a node's opacity from the value found at start to an end value, which a linked fade
 * replaces with its own starting opacity.
 */
#include "kite/actions/FadeTo.h"

#include "kite/actions/ActionChannels.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

namespace kite {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

FadeTo::~FadeTo()
{
    // Balances the reference linkTo holds on the source.
    if (_reverseAction)
        _reverseAction->release();
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity)
{
    ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

void FadeTo::linkTo(FadeTo* source)
{
    // A fade holding itself would never be freed.
    if (source == this)
    {
        log("%s: setReverseAction: a fade cannot reverse itself; the current link is kept",
            className().c_str());
        return;
    }
    assignRetained(_reverseAction, source);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at start rather than when linked, because the source learns its starting opacity only
    // by running: after a fade out that began at 180, its reverse ends at 180 instead of 255.
    if (_reverseAction)
        _toOpacity = _reverseAction->_fromOpacity;
    if (target)
        _fromOpacity = target->getOpacity();
}

void FadeTo::update(float time)
{
    // From 200 to 0, a time of 0.5 gives 100.
    if (_target)
        _target->setOpacity(
            detail::channelValue(_fromOpacity + (_toOpacity - _fromOpacity) * time));
}

} // namespace kite
