/*
 * Carries one integer, 0 by default, and overrides entering but not apply, so this class adds no
 * handling of the fraction between keys.
 */
#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"

namespace studio::timeline {

// Sets the node's local z order.
class ZOrderFrame : public Frame
{
public:
    static ZOrderFrame* create() { return createKind<ZOrderFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    Frame* clone() override;

    void setZOrder(int zorder) { _zorder = zorder; }
    int getZOrder() const { return _zorder; }

private:
    int _zorder = 0;
};

} // namespace studio::timeline
