#pragma once

#include "kite/actions/TransitionSceneOriented.h"

namespace kite {

// A flip that turns the scenes about a slanted axis, shrinking the out scene and growing the in
// scene.
class TransitionZoomFlipAngular : public TransitionSceneOriented
{
public:
    static TransitionZoomFlipAngular* create(float duration, Scene* scene, Orientation orientation);
    // Turns RIGHT_OVER.
    static TransitionZoomFlipAngular* create(float duration, Scene* scene);

    void onEnter() override;

protected:
    TransitionZoomFlipAngular() = default;
};

} // namespace kite
