#pragma once

#include "kite/runtime/Ref.h"

#include <vector>

namespace kite {
class ActionInterval;
}

namespace studio {

// The kinds of key frame, which are also the indexes of an animation node's frame lists.
enum ActionFrameType
{
    kKeyframeMove = 0,
    kKeyframeScale,
    kKeyframeRotate,
    kKeyframeTint,
    kKeyframeFade,
    kKeyframeMax
};

// One key frame of a studio UI animation: one property of one widget at one frame number. Each
// kind makes the engine action that brings its widget from the previous key frame to this one,
// eased by the frame's tween type.
class ActionFrame : public kite::Ref
{
public:
    ActionFrame();

    void setFrameIndex(int index) { _frameIndex = index; }
    int getFrameIndex() const { return _frameIndex; }
    // Kept for scripts; the animation itself times frames by their index.
    void setFrameTime(float time) { _frameTime = time; }
    float getFrameTime() const { return _frameTime; }
    void setFrameType(int frameType) { _frameType = frameType; }
    int getFrameType() const { return _frameType; }
    // The engine's tween-type number; -1 is a cubic Bezier of the four easing parameters.
    void setEasingType(int easingType) { _easingType = easingType; }
    int getEasingType() const { return _easingType; }
    const std::vector<float>& getEasingParameter() const { return _easingParameter; }

    // The base frame has no property to animate: it logs and gives null.
    virtual kite::ActionInterval* getAction(float duration);
    // From the source frame's state to this one; only rotations use the source.
    virtual kite::ActionInterval* getAction(float duration, ActionFrame* sourceFrame);
    // Replaces the parameter list.
    virtual void setEasingParameter(const std::vector<float>& parameters);
    // The action wrapped in the ease of the easing type; the action itself for linear, unknown
    // types and a Bezier without its four values; null for null.
    virtual kite::ActionInterval* getEasingAction(kite::ActionInterval* action);

protected:
    explicit ActionFrame(int frameType)
        : _frameType(frameType)
    {
    }

    int _frameType = kKeyframeMove;
    int _frameIndex = 0;
    float _frameTime = 0.0f;
    int _easingType = 0;
    std::vector<float> _easingParameter;
};

} // namespace studio
