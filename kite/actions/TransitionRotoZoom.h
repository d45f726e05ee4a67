#pragma once

#include "kite/actions/TransitionScene.h"

namespace kite {

// The out scene shrinks to a point spinning two turns; then the in scene grows back spinning the
// other way.
class TransitionRotoZoom : public TransitionScene
{
public:
    static TransitionRotoZoom* create(float duration, Scene* scene);
    void onEnter() override;

protected:
    TransitionRotoZoom() = default;
};

} // namespace kite
