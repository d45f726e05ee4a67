#pragma once

#include "kite/actions/TransitionProgress.h"

namespace kite {

// Wipes the in scene in from the top.
class TransitionProgressVertical : public TransitionProgress
{
public:
    static TransitionProgressVertical* create(float duration, Scene* scene);

protected:
    TransitionProgressVertical() = default;

    ProgressTimer* createProgressTimer(RenderTexture* texture) override;
};

} // namespace kite
