/*
 * Keeps separate x and y scales, both 1 until set, under the scale frame type; the using line
 * keeps the getAction overload with a source frame visible beside the override.
 */
#pragma once

#include "kite/editor-support/studio/ActionFrame.h"

namespace studio {

// A key frame of a widget's scale.
class ActionScaleFrame : public ActionFrame
{
public:
    ActionScaleFrame()
        : ActionFrame(kKeyframeScale)
    {
    }

    void setScaleX(float scaleX) { _scaleX = scaleX; }
    float getScaleX() const { return _scaleX; }
    void setScaleY(float scaleY) { _scaleY = scaleY; }
    float getScaleY() const { return _scaleY; }

    kite::ActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

} // namespace studio
