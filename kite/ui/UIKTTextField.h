#pragma once

#include "kite/text/TextFieldTTF.h"

#include <cstddef>
#include <string>

namespace kite::ui {

// The text field widget's renderer: a text field that watches itself. It cuts typed text to a
// maximum length counted in characters, shows one mask character per typed one in password mode,
// and notes each attach, detach, insertion and deletion for the widget to report once a frame.
class UIKTTextField : public TextFieldTTF, public TextFieldDelegate
{
public:
    static UIKTTextField* create(const std::string& placeholder, const std::string& fontName,
                                 float fontSize);

    // Becomes its own delegate, on top of the label's usual entering.
    void onEnter() override;

    // Typed text, cut to what the maximum length leaves room for.
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;

    void setMaxLengthEnabled(bool enabled) { _maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    // Below 0 limits like 0; read back as set.
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    // The input is cut to this many characters while the maximum length is enabled.
    int getEffectiveMaxLength() const { return _maxLength > 0 ? _maxLength : 0; }

    void setPasswordEnabled(bool enabled) { _passwordEnabled = enabled; }
    bool isPasswordEnabled() const { return _passwordEnabled; }
    // Takes only one printable ASCII character other than space; anything else keeps the mask.
    void setPasswordStyleText(const char* styleText);
    const std::string& getPasswordStyleText() const { return _passwordStyleText; }
    // Shows the mask for `text` without changing the input.
    void setPasswordText(const std::string& text);

    void setAttachWithIME(bool attach) { _attachWithIME = attach; }
    bool getAttachWithIME() const { return _attachWithIME; }
    void setDetachWithIME(bool detach) { _detachWithIME = detach; }
    bool getDetachWithIME() const { return _detachWithIME; }
    void setInsertText(bool insert) { _insertText = insert; }
    bool getInsertText() const { return _insertText; }
    void setDeleteBackward(bool deleteBackward) { _deleteBackward = deleteBackward; }
    bool getDeleteBackward() const { return _deleteBackward; }

    // ---- what the field asks itself: each answers true to refuse ----
    // Note the attach, the detach and the deletion for the widget, and refuse none.
    virtual bool refuseAttachWithIME(TextFieldTTF* sender);
    virtual bool refuseDetachWithIME(TextFieldTTF* sender);
    // Refuses once the maximum length is reached; a line break passes unnoted.
    virtual bool refuseInsertText(TextFieldTTF* sender, const char* text, size_t length);
    virtual bool refuseDeleteBackward(TextFieldTTF* sender);
    // Never refuses: the field always draws itself.
    virtual bool refuseVisit(TextFieldTTF* sender);

    // The delegate's questions, answered by the callbacks above.
    bool onTextFieldAttach(TextFieldTTF* sender) override { return refuseAttachWithIME(sender); }
    bool onTextFieldDetach(TextFieldTTF* sender) override { return refuseDetachWithIME(sender); }
    bool onTextFieldInsert(TextFieldTTF* sender, const char* text, size_t length) override
    {
        return refuseInsertText(sender, text, length);
    }
    bool onTextFieldDelete(TextFieldTTF* sender, const char*, size_t) override
    {
        return refuseDeleteBackward(sender);
    }
    bool onTextFieldVisit(TextFieldTTF* sender, Renderer*, const Mat4&, uint32_t) override
    {
        return refuseVisit(sender);
    }

protected:
    UIKTTextField() = default;

private:
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _passwordEnabled = false;
    std::string _passwordStyleText = "*";
    bool _attachWithIME = false;
    bool _detachWithIME = false;
    bool _insertText = false;
    bool _deleteBackward = false;
};

} // namespace kite::ui
