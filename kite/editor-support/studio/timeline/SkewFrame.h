#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"

namespace studio::timeline {

// Skews the node, tweened toward the next key frame.
class SkewFrame : public Frame
{
public:
    static SkewFrame* create() { return createKind<SkewFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    void apply(float p) override;
    Frame* clone() override;

    void setSkewX(float skewX) { _skewX = skewX; }
    float getSkewX() const { return _skewX; }
    void setSkewY(float skewY) { _skewY = skewY; }
    float getSkewY() const { return _skewY; }

protected:
    // The node property this kind animates: skew here, rotation skew in the derived kind.
    virtual void setNodeSkew(kite::Node* node, float x, float y) const;
    // Copies the two skews into a frame of this kind or the derived one.
    void copySkewTo(SkewFrame* copy) const;

private:
    float _skewX = 0;
    float _skewY = 0;
    float _betweenSkewX = 0;
    float _betweenSkewY = 0;
};

} // namespace studio::timeline
