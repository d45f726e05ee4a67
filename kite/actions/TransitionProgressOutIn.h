#pragma once

#include "kite/actions/TransitionProgress.h"

namespace kite {

// Shrinks a picture of the out scene to the centre over the live in scene.
class TransitionProgressOutIn : public TransitionProgress
{
public:
    static TransitionProgressOutIn* create(float duration, Scene* scene);

protected:
    TransitionProgressOutIn() = default;

    ProgressTimer* createProgressTimer(RenderTexture* texture) override;
};

} // namespace kite
