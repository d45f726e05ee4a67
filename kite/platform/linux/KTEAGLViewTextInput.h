#pragma once

#include "kite/platform/IMEKeyboardNotificationInfo.h"
#include "kite/runtime/Rect.h"

#include <optional>
#include <string>

namespace kite {

class GLView;

// The GL view's text-input side: it holds the input method's marked (uncommitted) text, knows
// whether the view is first responder, hands text and deletions to the input-method dispatcher,
// and turns keyboard frames into design points for the keyboard notifications. One per process,
// as there is one view.
class KTEAGLViewTextInput
{
public:
    enum class KeyboardNotification
    {
        WILL_SHOW,
        DID_SHOW,
        WILL_HIDE,
        DID_HIDE,
    };

    // What the conversion needs of the view: its size and content scale, and the GL view's
    // viewport y and design scales.
    struct ViewGeometry
    {
        Size viewSize;
        float contentScale = 1;
        float viewportY = 0;
        float scaleX = 1;
        float scaleY = 1;
    };

    static KTEAGLViewTextInput& shared();

    // The geometry of a GL view as it stands: its frame in the native view's points, the native
    // view's content scale, the viewport and the design scales.
    static ViewGeometry geometryOf(const GLView& view);

    bool isFirstResponder() const { return _firstResponder; }
    void becomeFirstResponder() { _firstResponder = true; }
    void resignFirstResponder() { _firstResponder = false; }

    // Drops any marked text, then hands the text to the dispatcher.
    void insertText(const std::string& text);
    void deleteBackward();
    // An empty text clears the marked text.
    void setMarkedText(const std::string& text);
    // Commits the marked text, if there is any.
    void unmarkText();
    const std::optional<std::string>& getMarkedText() const { return _markedText; }

    // `begin` and `end` are the keyboard's frames in view points, y down. The did-show caret sits
    // just above the keyboard; did-hide clears it.
    void onKeyboardNotification(KeyboardNotification kind, Rect begin, Rect end, float duration,
                                const ViewGeometry& geometry);
    const Rect& getCaretRect() const { return _caretRect; }
    bool isKeyboardShown() const { return _keyboardShown; }

    // The keyboard-avoidance move: the view's frame moves up by `distance` design points from its
    // first frame; a negative distance puts it back. A desktop window stays where it is: the
    // offset is only recorded.
    void setOriginalRect(const Rect& rect) { _originalRect = _frame = rect; }
    void doAnimationWhenKeyboardMove(float duration, float distance, const ViewGeometry& geometry);
    const Rect& getFrame() const { return _frame; }
    // Another edit field took the keyboard while it was shown: posts the last will-show
    // notification again, so the new field can move the view for itself. Nothing before one.
    void doAnimationWhenAnotherEditBeClicked();

    // Converts a keyboard frame in view points to design points (portrait: the platform's modern
    // rule).
    static Rect toDesignPoints(Rect rect, const ViewGeometry& geometry, bool isBegin);

private:
    KTEAGLViewTextInput() = default;

    std::optional<std::string> _markedText;
    bool _firstResponder = false;
    bool _keyboardShown = false;
    Rect _caretRect;
    Rect _originalRect;
    Rect _frame;
    // The last will-show notification, in design points.
    std::optional<IMEKeyboardNotificationInfo> _lastWillShow;
};

} // namespace kite
