#pragma once

#include "kite/actions/TransitionMoveInL.h"

namespace kite {

// The in scene slides in from the top over the still out scene.
class TransitionMoveInT : public TransitionMoveInL
{
public:
    static TransitionMoveInT* create(float duration, Scene* scene);

protected:
    TransitionMoveInT() = default;

    void placeIncomingScene() override;
};

} // namespace kite
