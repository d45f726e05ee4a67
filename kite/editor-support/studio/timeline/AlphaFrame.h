#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include <cstdint>

namespace studio::timeline {

// Sets the node's opacity; a tweened frame sets it on every apply, changed or not.
class AlphaFrame : public Frame
{
public:
    static AlphaFrame* create() { return createKind<AlphaFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    void apply(float p) override;
    Frame* clone() override;

    void setAlpha(uint8_t alpha) { _alpha = alpha; }
    uint8_t getAlpha() const { return _alpha; }

private:
    uint8_t _alpha = 255;
    int _betweenAlpha = 0;
};

} // namespace studio::timeline
