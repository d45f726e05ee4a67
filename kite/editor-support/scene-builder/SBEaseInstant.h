#pragma once

#include "kite/actions/ActionEase.h"

namespace scenebuilder {

// Holds its inner action at the end state for the whole segment (at the start state for negative
// times): a keyframe whose value should jump rather than glide.
class SBEaseInstant : public kite::ActionEase
{
public:
    // Null when there is no inner action.
    static SBEaseInstant* create(kite::ActionInterval* action);

    // Shares the inner action rather than copying it.
    SBEaseInstant* clone() const override { return create(_inner); }
    // Null when the inner action has no reverse.
    SBEaseInstant* reverse() const override;
    void update(float time) override { updateInner(time < 0.0f ? 0.0f : 1.0f); }

private:
    SBEaseInstant() = default;
};

} // namespace scenebuilder
