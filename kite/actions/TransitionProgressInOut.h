#pragma once

#include "kite/actions/TransitionProgress.h"

namespace kite {

// Grows a picture of the in scene from the centre over the live out scene.
class TransitionProgressInOut : public TransitionProgress
{
public:
    static TransitionProgressInOut* create(float duration, Scene* scene);

protected:
    TransitionProgressInOut() = default;

    ProgressTimer* createProgressTimer(RenderTexture* texture) override;
    void orderScenes() override;
    void setUpProgress() override;
};

} // namespace kite
