#pragma once

#include "kite/actions/TransitionProgress.h"

namespace kite {

// Wipes the in scene in from the left.
class TransitionProgressHorizontal : public TransitionProgress
{
public:
    static TransitionProgressHorizontal* create(float duration, Scene* scene);

protected:
    TransitionProgressHorizontal() = default;

    ProgressTimer* createProgressTimer(RenderTexture* texture) override;
};

} // namespace kite
