/*
 * Keeps one key scale per axis, 1 by default, meaning unscaled. setScale overwrites both axes, so
 * a single-axis setter must be called after it to have an effect, and the two getters may then
 * return different values.
 */
#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"

namespace studio::timeline {

// Scales the node, tweened toward the next key frame.
class ScaleFrame : public Frame
{
public:
    static ScaleFrame* create() { return createKind<ScaleFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    void apply(float p) override;
    Frame* clone() override;

    void setScale(float scale)
    {
        _scaleX = scale;
        _scaleY = scale;
    }
    void setScaleX(float scaleX) { _scaleX = scaleX; }
    float getScaleX() const { return _scaleX; }
    void setScaleY(float scaleY) { _scaleY = scaleY; }
    float getScaleY() const { return _scaleY; }

private:
    float _scaleX = 1;
    float _scaleY = 1;
    float _betweenScaleX = 0;
    float _betweenScaleY = 0;
};

} // namespace studio::timeline
