#pragma once

#include "kite/actions/TransitionSlideInL.h"

namespace kite {

// The in scene comes in from the bottom pushing the out scene away.
class TransitionSlideInB : public TransitionSlideInL
{
public:
    static TransitionSlideInB* create(float duration, Scene* scene);

    ActionInterval* action() override;

protected:
    TransitionSlideInB() = default;

    void orderScenes() override;
    void placeIncomingScene() override;
};

} // namespace kite
