#pragma once

#include "kite/actions/TransitionProxy.h"
#include "kite/actions/TransitionScene.h"
#include "kite/runtime/Size.h"

namespace kite {

// Peels the out scene away like the page of a book, uncovering the in scene; backwards, the in
// scene is laid down over the out scene like a page turned back. Each scene is drawn through a
// proxy of its own.
class TransitionPageTurn : public TransitionScene
{
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);

    using TransitionScene::initWithDuration;
    // False when the base initialisation refuses the scene.
    bool initWithDuration(float duration, Scene* scene, bool backwards);
    // The page turn on a grid of that size, played backwards when the page is laid down.
    ActionInterval* actionWithSize(const Size& gridSize);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    TransitionPageTurn() = default;

    void orderScenes() override;

    // Declared out first: members go in reverse, so the in scene's proxy is released first.
    TransitionProxy _outSceneProxy;
    TransitionProxy _inSceneProxy;
    bool _back = false;
};

} // namespace kite
