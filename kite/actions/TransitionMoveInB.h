#pragma once

#include "kite/actions/TransitionMoveInL.h"

namespace kite {

// The in scene slides in from the bottom over the still out scene.
class TransitionMoveInB : public TransitionMoveInL
{
public:
    static TransitionMoveInB* create(float duration, Scene* scene);

protected:
    TransitionMoveInB() = default;

    void placeIncomingScene() override;
};

} // namespace kite
