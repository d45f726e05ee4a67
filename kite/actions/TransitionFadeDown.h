#pragma once

#include "kite/actions/TransitionFadeTR.h"

namespace kite {

// Shrinks the out scene's tiles away in a sweep toward its bottom edge.
class TransitionFadeDown : public TransitionFadeTR
{
public:
    static TransitionFadeDown* create(float duration, Scene* scene);

    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionFadeDown() = default;
};

} // namespace kite
