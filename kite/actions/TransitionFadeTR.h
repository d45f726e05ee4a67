#pragma once

#include "kite/actions/TransitionEaseScene.h"
#include "kite/actions/TransitionProxy.h"
#include "kite/actions/TransitionScene.h"
#include "kite/runtime/Size.h"

namespace kite {

// Shrinks the out scene's tiles away in a sweep toward its top right corner, uncovering the in
// scene below.
class TransitionFadeTR : public TransitionScene, public TransitionEaseScene
{
public:
    static TransitionFadeTR* create(float duration, Scene* scene);

    // The tile effect over the whole duration, on a grid of that size.
    virtual ActionInterval* actionWithSize(const Size& gridSize);
    // The tiles go at an even pace: the action comes back unchanged.
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    TransitionFadeTR() = default;

    void orderScenes() override;

    TransitionProxy _outSceneProxy;
};

} // namespace kite
