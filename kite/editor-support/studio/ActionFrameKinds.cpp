// The actions of the five kinds of key frame.
#include "kite/actions/FadeTo.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/RotateBy.h"
#include "kite/actions/RotateTo.h"
#include "kite/actions/ScaleTo.h"
#include "kite/actions/TintTo.h"
#include "kite/editor-support/studio/ActionFadeFrame.h"
#include "kite/editor-support/studio/ActionMoveFrame.h"
#include "kite/editor-support/studio/ActionRotationFrame.h"
#include "kite/editor-support/studio/ActionScaleFrame.h"
#include "kite/editor-support/studio/ActionTintFrame.h"
#include "kite/runtime/Log.h"

namespace studio {

// Only the target and the duration go into the action, as for scale, tint and fade; the previous
// key frame is not consulted.
kite::ActionInterval* ActionMoveFrame::getAction(float duration)
{
    return getEasingAction(kite::MoveTo::create(duration, _position));
}

kite::ActionInterval* ActionScaleFrame::getAction(float duration)
{
    return getEasingAction(kite::ScaleTo::create(duration, _scaleX, _scaleY));
}

// Serves when there is no source rotation to measure from: the keyed angle itself is the target.
kite::ActionInterval* ActionRotationFrame::getAction(float duration)
{
    return getEasingAction(kite::RotateTo::create(duration, _rotation));
}

kite::ActionInterval* ActionRotationFrame::getAction(float duration, ActionFrame* sourceFrame)
{
    if (!sourceFrame)
        return getAction(duration);
    // Tests the object's real class, since the number from getFrameType can be set to anything.
    auto* sourceRotation = dynamic_cast<ActionRotationFrame*>(sourceFrame);
    if (!sourceRotation)
    {
        kite::log("ActionRotationFrame: the source frame is no rotation frame, turning to %g",
                  static_cast<double>(_rotation));
        return getAction(duration);
    }
    // The signed difference keeps the direction and any full turns: from 10 to 370 it is 360, and
    // from 350 to 10 it is -340.
    return getEasingAction(kite::RotateBy::create(duration, _rotation - sourceRotation->_rotation));
}

kite::ActionInterval* ActionTintFrame::getAction(float duration)
{
    return getEasingAction(kite::TintTo::create(duration, _color));
}

// The opacity is narrowed to a byte only for the action; the frame keeps the whole int.
kite::ActionInterval* ActionFadeFrame::getAction(float duration)
{
    return getEasingAction(kite::FadeTo::create(duration, static_cast<uint8_t>(getOpacity())));
}

} // namespace studio
