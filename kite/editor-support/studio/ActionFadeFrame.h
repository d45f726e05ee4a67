#pragma once

#include "kite/editor-support/studio/ActionFrame.h"

namespace studio {

// A key frame of a widget's opacity.
class ActionFadeFrame : public ActionFrame
{
public:
    ActionFadeFrame()
        : ActionFrame(kKeyframeFade)
    {
    }

    void setOpacity(int opacity) { _opacity = opacity; }
    int getOpacity() const { return _opacity; }

    kite::ActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    // Kept whole: any int a file gives reads back as it was, where a float rounds those past 2^24
    // and turns INT_MAX into 2^31, which no int holds.
    int _opacity = 255;
};

} // namespace studio
