#pragma once

#include "kite/actions/TransitionEaseScene.h"
#include "kite/actions/TransitionProxy.h"
#include "kite/actions/TransitionScene.h"

namespace kite {

// Splits the out scene into three columns that slide away, then brings the in scene back along the
// same paths.
class TransitionSplitCols : public TransitionScene, public TransitionEaseScene
{
public:
    static TransitionSplitCols* create(float duration, Scene* scene);

    // One half of the motion: the strips leaving over half the duration.
    virtual ActionInterval* action();
    // Slow at both ends, fastest when the strips change scenes.
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void onEnter() override;
    void onExit() override;
    // Only the proxy, which shows whichever scene its strips belong to.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    TransitionSplitCols() = default;

    TransitionProxy _gridProxy;
};

} // namespace kite
