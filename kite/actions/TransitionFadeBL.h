#pragma once

#include "kite/actions/TransitionFadeTR.h"

namespace kite {

// Shrinks the out scene's tiles away in a sweep toward its bottom left corner.
class TransitionFadeBL : public TransitionFadeTR
{
public:
    static TransitionFadeBL* create(float duration, Scene* scene);

    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionFadeBL() = default;
};

} // namespace kite
