#pragma once

#include "kite/actions/TransitionEaseScene.h"
#include "kite/actions/TransitionScene.h"

namespace kite {

// The in scene comes in from the left pushing the out scene out to the right; the two overlap by half
// a point so that no seam shows between them.
class TransitionSlideInL : public TransitionScene, public TransitionEaseScene
{
public:
    static TransitionSlideInL* create(float duration, Scene* scene);

    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    // The motion both scenes make; a new object on each call.
    virtual ActionInterval* action();

    void onEnter() override;

protected:
    TransitionSlideInL() = default;

    void orderScenes() override;
    // Puts the in scene where its motion starts.
    virtual void placeIncomingScene();
};

} // namespace kite
