#pragma once

#include "kite/actions/TransitionScene.h"

namespace kite {

// The out scene shrinks and jumps away to the left; the in scene jumps in from the right, half
// size, and grows.
class TransitionJumpZoom : public TransitionScene
{
public:
    static TransitionJumpZoom* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionJumpZoom() = default;
};

} // namespace kite
