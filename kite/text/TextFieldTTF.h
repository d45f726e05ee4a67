#pragma once

#include "kite/platform/IMEDelegate.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Color4B.h"
#include "kite/text/Label.h"
#include "kite/text/TextFieldDelegate.h"

#include <string>

namespace kite {

// A one-line label the player types into through the input method. While its input is empty it
// shows a placeholder in the placeholder colour; in secure mode it shows one bullet per typed
// character. A line break ends the editing. Drawn through the system font.
class TextFieldTTF : public Label, public IMEDelegate
{
public:
    static TextFieldTTF* create(const std::string& placeholder, const std::string& fontName,
                                float fontSize);

    ~TextFieldTTF() override;

    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                             float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return _delegate; }
    // Characters (code points) of the input.
    int getCharCount() const { return _charCount; }

    // Each opens (closes) the keyboard of the Director's view when the dispatcher agreed.
    bool attachWithIME() override;
    bool detachWithIME() override;

    virtual const Color4B& getPlaceHolderColor() const { return _placeHolderColor; }
    virtual void setPlaceHolderColor(const Color3B& color);
    virtual void setPlaceHolderColor(const Color4B& color);
    virtual void setPlaceHolder(const std::string& text);
    virtual const std::string& getPlaceHolder() const { return _placeHolder; }
    virtual void setSecureTextEntry(bool secure);
    virtual bool isSecureTextEntry() const { return _secureTextEntry; }

    // The input, not what is displayed (placeholder or bullets).
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _inputText; }
    // The colour of the input; the placeholder keeps its own.
    void setTextColor(const Color4B& color) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    TextFieldTTF();

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    std::string getContentText() override { return _inputText; }
    // Tracked so that a field going away while attached can close the keyboard.
    void onAttachedWithIME() override { _attachedToIME = true; }
    void onDetachedWithIME() override { _attachedToIME = false; }

private:
    void showPlaceHolder();
    static void setKeyboardOpen(bool open);

    TextFieldDelegate* _delegate = nullptr;
    int _charCount = 0;
    std::string _inputText;
    std::string _placeHolder;
    Color4B _placeHolderColor = Color4B(127, 127, 127, 255);
    Color4B _inputTextColor = Color4B(255, 255, 255, 255);
    bool _secureTextEntry = false;
    bool _attachedToIME = false;
};

} // namespace kite
