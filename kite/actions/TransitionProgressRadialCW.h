#pragma once

#include "kite/actions/TransitionProgress.h"

namespace kite {

// Uncovers the in scene with a clock hand sweeping clockwise from 12 o'clock.
class TransitionProgressRadialCW : public TransitionProgress
{
public:
    static TransitionProgressRadialCW* create(float duration, Scene* scene);

protected:
    TransitionProgressRadialCW() = default;

    ProgressTimer* createProgressTimer(RenderTexture* texture) override;
};

} // namespace kite
