/*
 * Passes typed text, deletions and keyboard notifications on to the IMEDispatcher and keeps the
 * state that goes with them. Text still being composed stays here until unmarkText commits it,
 * while insertText and deleteBackward drop it. Keyboard frames arrive in view points with y down
 * and go through toDesignPoints before they are dispatched, using a ViewGeometry the caller passes
 * in. The latest will-show notification is kept so that it can be posted again.
 */
#include "kite/platform/linux/KTEAGLViewTextInput.h"

#include "kite/platform/GLView.h"
#include "kite/platform/IMEDispatcher.h"
#include "kite/platform/linux/KTEAGLView.h"

#include <algorithm>

namespace kite {
namespace {

// The height of the platform's small system font, which the caret leaves above the keyboard.
const float kSmallSystemFontSize = 12;

} // namespace

KTEAGLViewTextInput& KTEAGLViewTextInput::shared()
{
    static KTEAGLViewTextInput input;
    return input;
}

KTEAGLViewTextInput::ViewGeometry KTEAGLViewTextInput::geometryOf(const GLView& view)
{
    ViewGeometry geometry;
    const KTEAGLView* native = view.getEAGLView();
    // Without a native view the scale is 1, so points equal pixels. A frame of 960 x 640 pixels at
    // scale 2 gives a view of 480 x 320 points.
    geometry.contentScale = native ? native->getContentScaleFactor() : 1.0f;
    geometry.viewSize = Size(view.getFrameSize().width / geometry.contentScale,
                             view.getFrameSize().height / geometry.contentScale);
    geometry.viewportY = view.getViewPortRect().origin.y;
    geometry.scaleX = view.getScaleX();
    geometry.scaleY = view.getScaleY();
    return geometry;
}

void KTEAGLViewTextInput::insertText(const std::string& text)
{
    _markedText.reset();
    IMEDispatcher::getInstance()->dispatchInsertText(text.data(), text.size());
}

void KTEAGLViewTextInput::deleteBackward()
{
    _markedText.reset();
    IMEDispatcher::getInstance()->dispatchDeleteBackward();
}

void KTEAGLViewTextInput::setMarkedText(const std::string& text)
{
    if (text.empty())
        _markedText.reset();
    else
        _markedText = text;
}

void KTEAGLViewTextInput::unmarkText()
{
    if (!_markedText)
        return;
    // The text is moved out and the optional reset before the dispatch, so a listener that calls
    // back in finds no marked text to commit twice. Moving alone would leave the optional set,
    // hence the reset.
    const std::string committed = std::move(*_markedText);
    _markedText.reset();
    IMEDispatcher::getInstance()->dispatchInsertText(committed.data(), committed.size());
}

// A 216-point-high keyboard at y 264 in a 480-point-high view gets y 0. With content scale 2,
// viewport y -40 and design scales of 2, its height becomes (432 + 40) / 2 = 236; its y becomes
// -20 as a begin frame and stays 0 as an end frame.
Rect KTEAGLViewTextInput::toDesignPoints(Rect rect, const ViewGeometry& geometry, bool isBegin)
{
    // Portrait: y turned upward.
    rect.origin.y = geometry.viewSize.height - rect.origin.y - rect.size.height;
    // In pixels.
    rect.origin.x *= geometry.contentScale;
    rect.origin.y *= geometry.contentScale;
    rect.size.width *= geometry.contentScale;
    rect.size.height *= geometry.contentScale;
    // A viewport reaching below the surface shifts what the design space sees.
    if (geometry.viewportY < 0)
    {
        if (isBegin)
            rect.origin.y += geometry.viewportY;
        rect.size.height -= geometry.viewportY;
    }
    const float inverseX = 1.0f / geometry.scaleX;
    const float inverseY = 1.0f / geometry.scaleY;
    return Rect(rect.origin.x * inverseX, rect.origin.y * inverseY, rect.size.width * inverseX,
                rect.size.height * inverseY);
}

void KTEAGLViewTextInput::onKeyboardNotification(KeyboardNotification kind, Rect begin, Rect end,
                                                 float duration, const ViewGeometry& geometry)
{
    IMEKeyboardNotificationInfo info;
    info.begin = toDesignPoints(begin, geometry, true);
    info.end = toDesignPoints(end, geometry, false);
    info.duration = duration;
    IMEDispatcher* dispatcher = IMEDispatcher::getInstance();
    switch (kind)
    {
    case KeyboardNotification::WILL_SHOW:
        _lastWillShow = info;
        dispatcher->dispatchKeyboardWillShow(info);
        break;
    case KeyboardNotification::DID_SHOW:
        dispatcher->dispatchKeyboardDidShow(info);
        _caretRect = info.end;
        // Turns y downward again. With all scales 1, a 216-high keyboard at the bottom of a
        // 480-high view gives 480 - (0 + 216 + 12) = 252, which is 12 above the keyboard's top
        // edge at 264.
        _caretRect.origin.y = geometry.viewSize.height
                              - (info.end.origin.y + info.end.size.height + kSmallSystemFontSize);
        _caretRect.size.height = 0;
        _keyboardShown = true;
        break;
    case KeyboardNotification::WILL_HIDE:
        dispatcher->dispatchKeyboardWillHide(info);
        break;
    case KeyboardNotification::DID_HIDE:
        _caretRect = Rect();
        dispatcher->dispatchKeyboardDidHide(info);
        _keyboardShown = false;
        break;
    }
}

void KTEAGLViewTextInput::doAnimationWhenAnotherEditBeClicked()
{
    if (!_lastWillShow)
        return;
    // A copy, so a WILL_SHOW that arrives during the dispatch can replace _lastWillShow without
    // changing this one.
    IMEKeyboardNotificationInfo info = *_lastWillShow;
    IMEDispatcher::getInstance()->dispatchKeyboardWillShow(info);
}

void KTEAGLViewTextInput::doAnimationWhenKeyboardMove(float duration, float distance,
                                                      const ViewGeometry& geometry)
{
    // Design points to view points: a distance of 100 at scaleY 1.5 and content scale 2 moves the
    // frame by 75. It is taken from _originalRect, so repeated moves do not add up.
    const float moved =
        float(double(std::max(distance, 0.0f) * geometry.scaleY) / geometry.contentScale);
    _frame = _originalRect;
    _frame.origin.y = _originalRect.origin.y - moved;
}

} // namespace kite
