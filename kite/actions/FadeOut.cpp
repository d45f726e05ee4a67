#include "kite/actions/FadeOut.h"

#include "kite/actions/FadeIn.h"

namespace kite {

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    action->initWithDuration(duration, 0);
    action->autorelease();
    return action;
}

FadeTo* FadeOut::reverse() const
{
    FadeIn* opposite = FadeIn::create(_duration);
    // Reverses are made from const actions; holding a reference does not change this one.
    opposite->setReverseAction(const_cast<FadeOut*>(this));
    return opposite;
}

} // namespace kite
