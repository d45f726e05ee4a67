#pragma once

#include "kite/actions/TransitionEaseScene.h"
#include "kite/actions/TransitionProxy.h"
#include "kite/actions/TransitionScene.h"

namespace kite {

// Switches the out scene off tile by tile in a random order, uncovering the in scene below.
class TransitionTurnOffTiles : public TransitionScene, public TransitionEaseScene
{
public:
    static TransitionTurnOffTiles* create(float duration, Scene* scene);

    // The tiles go at an even pace: the action comes back unchanged.
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    TransitionTurnOffTiles() = default;

    void orderScenes() override;

    TransitionProxy _outSceneProxy;
};

} // namespace kite
