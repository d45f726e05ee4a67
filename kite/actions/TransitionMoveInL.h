#pragma once

#include "kite/actions/TransitionEaseScene.h"
#include "kite/actions/TransitionScene.h"

namespace kite {

// The in scene slides in from the left over the still out scene, slowing down as it arrives.
class TransitionMoveInL : public TransitionScene, public TransitionEaseScene
{
public:
    static TransitionMoveInL* create(float duration, Scene* scene);

    // The motion of the in scene, to the origin over the whole duration.
    virtual ActionInterval* action();
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void onEnter() override;

protected:
    TransitionMoveInL() = default;

    // Puts the in scene where its motion starts.
    virtual void placeIncomingScene();
};

} // namespace kite
