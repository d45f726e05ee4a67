#pragma once

#include "kite/actions/TransitionFadeTR.h"

namespace kite {

// Shrinks the out scene's tiles away in a sweep toward its top edge.
class TransitionFadeUp : public TransitionFadeTR
{
public:
    static TransitionFadeUp* create(float duration, Scene* scene);

    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionFadeUp() = default;
};

} // namespace kite
