#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"

namespace studio::timeline {

// Turns the node, tweened toward the next key frame.
class RotationFrame : public Frame
{
public:
    static RotationFrame* create() { return createKind<RotationFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    void apply(float p) override;
    Frame* clone() override;

    void setRotation(float rotation) { _rotation = rotation; }
    float getRotation() const { return _rotation; }

private:
    float _rotation = 0;
    float _betweenRotation = 0;
};

} // namespace studio::timeline
