#pragma once

#include "kite/actions/TransitionMoveInL.h"

namespace kite {

// The in scene slides in from the right over the still out scene.
class TransitionMoveInR : public TransitionMoveInL
{
public:
    static TransitionMoveInR* create(float duration, Scene* scene);

protected:
    TransitionMoveInR() = default;

    void placeIncomingScene() override;
};

} // namespace kite
