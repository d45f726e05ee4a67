/*
 * Carries one flag, true by default, and declares no apply of its own, so the fraction from the
 * timeline goes to the inherited version.
 */
#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"

namespace studio::timeline {

// Shows or hides the node.
class VisibleFrame : public Frame
{
public:
    static VisibleFrame* create() { return createKind<VisibleFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    Frame* clone() override;

    void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

private:
    bool _visible = true;
};

} // namespace studio::timeline
