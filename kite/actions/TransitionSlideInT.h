#pragma once

#include "kite/actions/TransitionSlideInL.h"

namespace kite {

// The in scene comes in from the top pushing the out scene away.
class TransitionSlideInT : public TransitionSlideInL
{
public:
    static TransitionSlideInT* create(float duration, Scene* scene);

    ActionInterval* action() override;

protected:
    TransitionSlideInT() = default;

    void orderScenes() override;
    void placeIncomingScene() override;
};

} // namespace kite
