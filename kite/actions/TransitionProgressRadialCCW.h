#pragma once

#include "kite/actions/TransitionProgress.h"

namespace kite {

// Uncovers the in scene with a clock hand sweeping counter-clockwise from 12 o'clock.
class TransitionProgressRadialCCW : public TransitionProgress
{
public:
    static TransitionProgressRadialCCW* create(float duration, Scene* scene);

protected:
    TransitionProgressRadialCCW() = default;

    ProgressTimer* createProgressTimer(RenderTexture* texture) override;
};

} // namespace kite
