#pragma once

#include "kite/actions/TransitionScene.h"

namespace kite {

// Blends a still picture of the out scene into a still picture of the in scene, both taken when the
// transition starts; neither scene is drawn live meanwhile.
class TransitionCrossFade : public TransitionScene
{
public:
    static TransitionCrossFade* create(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    // Only the pictures, the transition's children, are drawn.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

protected:
    TransitionCrossFade() = default;
};

} // namespace kite
