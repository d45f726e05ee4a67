#pragma once

#include "kite/actions/FadeTo.h"

namespace kite {

// Fades its target out to transparent, or back to where the fade in it reverses started.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);
    void setReverseAction(FadeTo* action) { linkTo(action); }

    // A copy is not linked.
    FadeOut* clone() const override { return create(_duration); }
    // A FadeIn linked back to this fade.
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace kite
