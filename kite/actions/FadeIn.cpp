#include "kite/actions/FadeIn.h"

#include "kite/actions/FadeOut.h"

namespace kite {

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    action->initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

FadeTo* FadeIn::reverse() const
{
    FadeOut* opposite = FadeOut::create(_duration);
    // Reverses are made from const actions; holding a reference does not change this one.
    opposite->setReverseAction(const_cast<FadeIn*>(this));
    return opposite;
}

} // namespace kite
