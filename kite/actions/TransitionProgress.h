#pragma once

#include "kite/actions/TransitionScene.h"
#include "kite/runtime/Vec2.h"
#include "kite/scene/ProgressTimer.h"

namespace kite {

class RenderTexture;

// Wipes one scene into the other: a still picture of one scene, taken when the transition starts,
// is shown through a progress timer whose percentage runs from one end to the other over the
// live scenes. The subclasses choose the timer; this base has none and hands over at once.
class TransitionProgress : public TransitionScene
{
public:
    static TransitionProgress* create(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;

protected:
    TransitionProgress() = default;

    void orderScenes() override;
    // The timer showing the picture; null in this base.
    virtual ProgressTimer* createProgressTimer(RenderTexture* texture);
    // Which scene the picture shows, and the percentages the timer runs between.
    virtual void setUpProgress();

    // How a subclass's timer shows the picture.
    struct TimerShape
    {
        ProgressTimer::Type type;
        // Set without rebuilding the geometry, which the first percentage change builds anyway.
        bool reverseDirection;
        Vec2 midpoint;
        Vec2 barChangeRate;
        float percentage;
    };
    // A window-centred timer over the picture's sprite, in that shape.
    ProgressTimer* makeTimer(RenderTexture* texture, const TimerShape& shape) const;

    float _to = 0.0f;
    float _from = 0.0f;
    // Held through the transition's own references.
    Scene* _sceneToBeModified = nullptr;
};

} // namespace kite
