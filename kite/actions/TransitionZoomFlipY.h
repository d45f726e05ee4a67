#pragma once

#include "kite/actions/TransitionSceneOriented.h"

namespace kite {

// A flip that turns the scenes about the horizontal axis, shrinking the out scene and growing the
// in scene.
class TransitionZoomFlipY : public TransitionSceneOriented
{
public:
    static TransitionZoomFlipY* create(float duration, Scene* scene, Orientation orientation);
    // Turns UP_OVER.
    static TransitionZoomFlipY* create(float duration, Scene* scene);

    void onEnter() override;

protected:
    TransitionZoomFlipY() = default;
};

} // namespace kite
