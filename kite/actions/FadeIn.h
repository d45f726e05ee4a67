#pragma once

#include "kite/actions/FadeTo.h"

namespace kite {

// Fades its target in to full opacity, or back to where the fade out it reverses started.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);
    void setReverseAction(FadeTo* action) { linkTo(action); }

    // A copy is not linked.
    FadeIn* clone() const override { return create(_duration); }
    // A FadeOut linked back to this fade.
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

} // namespace kite
