#pragma once

#include "kite/runtime/Color4B.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"
#include "kite/ui/EditBox.h"

namespace kite::ui {

// The platform's side of an edit box: the field that takes the typing while the box is edited,
// and whatever shows the text while it is not. The box forwards each setting here; the part
// reports the editing back through EditBox::sendEditingEvent.
class EditBoxImpl
{
public:
    explicit EditBoxImpl(EditBox* editBox)
        : _editBox(editBox)
    {
    }
    virtual ~EditBoxImpl() = default;
    EditBoxImpl(const EditBoxImpl&) = delete;
    EditBoxImpl& operator=(const EditBoxImpl&) = delete;

    virtual bool initWithSize(const Size& size) = 0;
    virtual void setFont(const char* name, int size) = 0;
    virtual void setFontColor(const Color4B& color) = 0;
    virtual void setPlaceholderFont(const char* name, int size) = 0;
    virtual void setPlaceholderFontColor(const Color4B& color) = 0;
    virtual void setInputMode(EditBox::InputMode mode) = 0;
    virtual void setInputFlag(EditBox::InputFlag flag) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(EditBox::KeyboardReturnType type) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* text) = 0;
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* text) = 0;
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const Vec2& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const Size& size) = 0;
    virtual void setAnchorPoint(const Vec2& anchorPoint) = 0;
    virtual void updatePosition(float dt) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;

    EditBox* getEditBox() const { return _editBox; }

protected:
    EditBox* _editBox;
};

// Makes this platform's part for `editBox`; the box owns it.
EditBoxImpl* createEditBoxImpl(EditBox* editBox);

} // namespace kite::ui
