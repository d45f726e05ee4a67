#pragma once

#include "kite/editor-support/studio/ActionFrame.h"

namespace studio {

// A key frame of a widget's rotation, in degrees.
class ActionRotationFrame : public ActionFrame
{
public:
    ActionRotationFrame()
        : ActionFrame(kKeyframeRotate)
    {
    }

    void setRotation(float rotation) { _rotation = rotation; }
    float getRotation() const { return _rotation; }

    // Turns to this rotation.
    kite::ActionInterval* getAction(float duration) override;
    // Turns by the difference from a source rotation frame. Any other source (scripts may pass
    // any frame) has no rotation to start from and counts as none, with a log line.
    kite::ActionInterval* getAction(float duration, ActionFrame* sourceFrame) override;

private:
    float _rotation = 0.0f;
};

} // namespace studio
