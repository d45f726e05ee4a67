#pragma once

#include "kite/platform/IMEDelegate.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Rect.h"
#include "kite/scene/Node.h"

#include <string>

namespace kite {
class Label;
class LayerColor;
} // namespace kite

namespace kite::ui {

class EditBoxImplLinux;

// The one-line field an edit box is typed into on Linux, drawn by the engine where a native text
// field would lie over the GL view: an overlay node on the running scene, above everything, that
// shows the text (or its mask for a secure entry) and a caret, inset by a padding. Its frame is
// kept in the native view's points, y down, as a native view's would be. Typing reaches it through
// the input-method dispatcher, attachment standing for being first responder; each step is
// reported to the edit box's platform part.
class EditBoxFieldLinux : public Node, public IMEDelegate
{
public:
    // The field is hidden until editing starts.
    static EditBoxFieldLinux* create(const Rect& frame, EditBoxImplLinux* owner);
    ~EditBoxFieldLinux() override;

    // ---- the native view's frame, in points with y down ----
    const Rect& getFrame() const { return _frame; }
    void setFrameOrigin(const Vec2& origin);
    void setFrameSize(const Size& size);

    // ---- what a native field would show ----
    const std::string& getText() const { return _text; }
    void setText(const std::string& text);
    const std::string& getPlaceholder() const { return _placeholder; }
    void setPlaceholder(const std::string& text) { _placeholder = text; }
    // The size in points; an empty name stands for the system face.
    void setFont(const std::string& name, float pointSize);
    const std::string& getFontName() const { return _fontName; }
    float getFontPointSize() const { return _fontPointSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    // The keyboard settings a touch keyboard would show; a desktop keeps them as numbers.
    int keyboardType = 0;
    int returnKeyType = 0;
    int autocapitalizationType = 0;
    int autocorrectionType = 0;
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return _secure; }

    // ---- editing ----
    // Puts the overlay on the running scene and takes the keyboard.
    void openKeyboard();
    // Gives the keyboard back (which ends the editing) and takes the overlay off the scene.
    void closeKeyboard();
    bool isFirstResponder() const { return _firstResponder; }
    // The owner goes: no more reports, and the keyboard is given back quietly.
    void abandon();

    // What the field shows now (the text, or one mask character per character of it).
    std::string getShownText() const;
    Label* getTextLabel() const { return _textLabel; }

protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void onAttachedWithIME() override;
    void onDetachedWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    std::string getContentText() override { return _text; }

private:
    EditBoxFieldLinux() = default;
    bool initWithFrame(const Rect& frame, EditBoxImplLinux* owner);
    // Places the overlay over the frame, in design units, and redraws the text and caret.
    void layoutOverlay();
    void replaceText(const std::string& text);

    EditBoxImplLinux* _owner = nullptr;
    Rect _frame;
    std::string _text;
    std::string _placeholder;
    std::string _fontName;
    float _fontPointSize = 0;
    Color4B _textColor = Color4B(255, 255, 255, 255);
    bool _secure = false;
    bool _firstResponder = false;
    Label* _textLabel = nullptr;
    LayerColor* _caret = nullptr;
};

} // namespace kite::ui
