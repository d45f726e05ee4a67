#pragma once

#include "kite/actions/TransitionSceneOriented.h"

namespace kite {

// A flip that turns the scenes about the horizontal axis.
class TransitionFlipY : public TransitionSceneOriented
{
public:
    static TransitionFlipY* create(float duration, Scene* scene, Orientation orientation);
    // Turns UP_OVER.
    static TransitionFlipY* create(float duration, Scene* scene);

    void onEnter() override;

protected:
    TransitionFlipY() = default;
};

} // namespace kite
