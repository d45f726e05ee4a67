#pragma once

#include "kite/actions/TransitionScene.h"

namespace kite {

// A transition that turns one way or the other; the flips read which.
class TransitionSceneOriented : public TransitionScene
{
public:
    // Turns as seen from the viewer: 0 and 1 of the enumeration, two names each for both axes.
    enum class Orientation
    {
        LEFT_OVER = 0,
        RIGHT_OVER = 1,
        UP_OVER = 0,
        DOWN_OVER = 1,
    };

    static TransitionSceneOriented* create(float duration, Scene* scene, Orientation orientation);

    bool initWithDuration(float duration, Scene* scene, Orientation orientation);
    Orientation getOrientation() const { return _orientation; }

protected:
    TransitionSceneOriented() = default;

    // How a flip turns: the orientation that turns it by +90 degrees (the other turns by -90), and
    // the angle X at which each scene turns.
    struct FlipTurn
    {
        Orientation turnsForward;
        float inAngleX;
        float outAngleX;
    };
    enum class FlipStyle
    {
        PLAIN,
        // The out scene also shrinks to half its size, the in scene grows back from it.
        ZOOM,
        // As ZOOM, showing the in scene once more when it has turned in.
        ZOOM_SHOWN_AT_END,
    };
    // The out scene turns away and hides in the first half; the in scene shows and turns in in the
    // second.
    void startFlip(const FlipTurn& turn, FlipStyle style);

    Orientation _orientation = Orientation::LEFT_OVER;
};

} // namespace kite
