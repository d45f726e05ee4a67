/*
 * Carries a colour, white until set, under the tint frame type, so that ActionNode keeps it in the
 * tint list and asks getAction for the step to it.
 */
#pragma once

#include "kite/editor-support/studio/ActionFrame.h"
#include "kite/runtime/Color3B.h"

namespace studio {

// A key frame of a widget's colour tint.
class ActionTintFrame : public ActionFrame
{
public:
    ActionTintFrame()
        : ActionFrame(kKeyframeTint)
    {
    }

    void setColor(const kite::Color3B& color) { _color = color; }
    const kite::Color3B& getColor() const { return _color; }

    kite::ActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    kite::Color3B _color = kite::Color3B(255, 255, 255);
};

} // namespace studio
