#pragma once

#include "kite/actions/TransitionSceneOriented.h"

namespace kite {

// A flip that turns the scenes about a slanted axis.
class TransitionFlipAngular : public TransitionSceneOriented
{
public:
    static TransitionFlipAngular* create(float duration, Scene* scene, Orientation orientation);
    // Turns RIGHT_OVER.
    static TransitionFlipAngular* create(float duration, Scene* scene);

    void onEnter() override;

protected:
    TransitionFlipAngular() = default;
};

} // namespace kite
