#pragma once

#include "kite/ui/EditBoxImpl.h"

#include <string>

namespace kite {
class GLView;
class Label;
} // namespace kite

namespace kite::ui {

class EditBoxFieldLinux;

// The edit box's platform part on Linux. Two labels inside the box show the text (or its mask)
// and the placeholder while the box is not edited; while it is, the engine-drawn field lies over
// the box on screen. Positions and sizes go from design units to the native view's points as a
// native field's would: through the GL view's scales, its viewport and the view's content scale.
class EditBoxImplLinux : public EditBoxImpl
{
public:
    explicit EditBoxImplLinux(EditBox* editBox);
    ~EditBoxImplLinux() override;

    bool initWithSize(const Size& size) override;
    void setFont(const char* name, int size) override;
    void setFontColor(const Color4B& color) override;
    void setPlaceholderFont(const char* name, int size) override;
    void setPlaceholderFontColor(const Color4B& color) override;
    void setInputMode(EditBox::InputMode mode) override;
    void setInputFlag(EditBox::InputFlag flag) override;
    void setMaxLength(int maxLength) override { _maxTextLength = maxLength; }
    int getMaxLength() override { return _maxTextLength; }
    void setReturnType(EditBox::KeyboardReturnType type) override;
    bool isEditing() override { return _editState; }
    void setText(const char* text) override;
    // The field's text without U+FFFC; valid until the next call.
    const char* getText() override;
    void setPlaceHolder(const char* text) override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const Vec2& position) override;
    void setVisible(bool) override {}
    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void updatePosition(float dt) override;
    void visit() override {}
    void onEnter() override;

    virtual void refreshInactiveText();
    virtual void onEndEditing();

    // ---- the field's reports ----
    void textFieldShouldBeginEditing();
    // Whether replacing `rangeLength` UTF-16 units with `replacement` keeps within the maximum.
    bool textFieldShouldChangeCharacters(int rangeLength, const std::string& replacement);
    void textChanged();
    void textFieldShouldEndEditing();

    EditBoxFieldLinux* getField() const { return _systemControl; }
    Label* getTextLabel() const { return _label; }
    Label* getPlaceholderLabel() const { return _labelPlaceHolder; }

    // The keyboard numbers a touch keyboard would take for each setting.
    static int keyboardTypeFor(EditBox::InputMode mode);
    static int returnKeyTypeFor(EditBox::KeyboardReturnType type);

private:
    void createLabels(float height);
    void setInactiveText(const std::string& text);
    void placeField();

    Label* _label = nullptr;
    Label* _labelPlaceHolder = nullptr;
    Size _contentSize;
    Vec2 _position;
    Vec2 _anchorPosition = Vec2(0.5f, 0.5f);
    EditBoxFieldLinux* _systemControl = nullptr;
    int _maxTextLength = -1;
    bool _editState = false;
    std::string _textReturned;
};

} // namespace kite::ui
