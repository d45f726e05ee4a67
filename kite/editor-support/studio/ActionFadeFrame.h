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

    void setOpacity(int opacity) { _opacity = static_cast<float>(opacity); }
    int getOpacity() const { return static_cast<int>(_opacity); }

    kite::ActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    float _opacity = 255.0f;
};

} // namespace studio
