#pragma once

#include "kite/actions/TransitionSceneOriented.h"

namespace kite {

// A flip that turns the scenes about the vertical axis.
class TransitionFlipX : public TransitionSceneOriented
{
public:
    static TransitionFlipX* create(float duration, Scene* scene, Orientation orientation);
    // Turns RIGHT_OVER.
    static TransitionFlipX* create(float duration, Scene* scene);

    void onEnter() override;

protected:
    TransitionFlipX() = default;
};

} // namespace kite
