#pragma once

#include "kite/actions/TransitionScene.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Color4B.h"

namespace kite {

// Fades the out scene into a solid colour and the colour into the in scene, through a window-sized
// colour layer drawn over both.
class TransitionFade : public TransitionScene
{
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    // Fades through black.
    static TransitionFade* create(float duration, Scene* scene);

    using TransitionScene::initWithDuration;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;

    // The layer's colour, at opacity 0 to start with.
    Color4B _color;
};

} // namespace kite
