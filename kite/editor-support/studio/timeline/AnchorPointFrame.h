/*
 * Declares a key frame that sets the anchor point only on entry: it leaves the base class's empty
 * apply in place, so the tween flag has no effect on it and nothing moves between key frames.
 */
#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/runtime/Vec2.h"

namespace studio::timeline {

// Sets the node's anchor point.
class AnchorPointFrame : public Frame
{
public:
    static AnchorPointFrame* create() { return createKind<AnchorPointFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    Frame* clone() override;

    void setAnchorPoint(const kite::Vec2& anchorPoint) { _anchorPoint = anchorPoint; }
    const kite::Vec2& getAnchorPoint() const { return _anchorPoint; }

private:
    kite::Vec2 _anchorPoint{0.5f, 0.5f};
};

} // namespace studio::timeline
