/*
 * Pairs a position with the move frame type, under which ActionNode::addFrame files it in the move
 * list; ActionNode then calls getAction for the step towards that position.
 */
#pragma once

#include "kite/editor-support/studio/ActionFrame.h"
#include "kite/runtime/Vec2.h"

namespace studio {

// A key frame of a widget's position.
class ActionMoveFrame : public ActionFrame
{
public:
    ActionMoveFrame()
        : ActionFrame(kKeyframeMove)
    {
    }

    void setPosition(const kite::Vec2& position) { _position = position; }
    const kite::Vec2& getPosition() const { return _position; }

    kite::ActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    kite::Vec2 _position;
};

} // namespace studio
