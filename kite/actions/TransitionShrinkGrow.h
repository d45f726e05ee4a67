#pragma once

#include "kite/actions/TransitionEaseScene.h"
#include "kite/actions/TransitionScene.h"

namespace kite {

// The out scene shrinks toward a point a third across it while the in scene grows from a point two
// thirds across.
class TransitionShrinkGrow : public TransitionScene, public TransitionEaseScene
{
public:
    static TransitionShrinkGrow* create(float duration, Scene* scene);

    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void onEnter() override;

protected:
    TransitionShrinkGrow() = default;
};

} // namespace kite
