/*
 * Holds a key frame's colour and the signed distance of each channel to the next key frame.
 * onEnter has to run before apply, since it computes the distances that apply scales by the
 * fraction.
 */
#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/runtime/Color3B.h"

namespace studio::timeline {

// Tints the node, tweened toward the next key frame.
class ColorFrame : public Frame
{
public:
    static ColorFrame* create() { return createKind<ColorFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    void apply(float p) override;
    Frame* clone() override;

    void setColor(const kite::Color3B& color) { _color = color; }
    const kite::Color3B& getColor() const { return _color; }

private:
    kite::Color3B _color{255, 255, 255};
    int _betweenRed = 0;
    int _betweenGreen = 0;
    int _betweenBlue = 0;
};

} // namespace studio::timeline
