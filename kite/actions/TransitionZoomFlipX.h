#pragma once

#include "kite/actions/TransitionSceneOriented.h"

namespace kite {

// A flip that turns the scenes about the vertical axis, shrinking the out scene and growing the in
// scene.
class TransitionZoomFlipX : public TransitionSceneOriented
{
public:
    static TransitionZoomFlipX* create(float duration, Scene* scene, Orientation orientation);
    // Turns RIGHT_OVER.
    static TransitionZoomFlipX* create(float duration, Scene* scene);

    void onEnter() override;

protected:
    TransitionZoomFlipX() = default;
};

} // namespace kite
