#pragma once

#include "kite/actions/TransitionSlideInL.h"

namespace kite {

// The in scene comes in from the right pushing the out scene away.
class TransitionSlideInR : public TransitionSlideInL
{
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

    ActionInterval* action() override;

protected:
    TransitionSlideInR() = default;

    void orderScenes() override;
    void placeIncomingScene() override;
};

} // namespace kite
