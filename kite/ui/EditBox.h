#pragma once

#include "kite/platform/IMEDelegate.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Color4B.h"
#include "kite/ui/Widget.h"

#include <memory>
#include <string>

namespace kite::ui {

class EditBoxImpl;
class Scale9Sprite;

// A one-line text input for names, chat lines and codes: a nine-slice background over which the
// platform's field takes the typing while the box is edited, and labels show the text (or the
// placeholder) while it is not. A tap opens the editing; a script handler follows it through the
// events "began", "changed" (after each change), "ended" and "return". The box also moves the
// view out of the keyboard's way while it is edited.
class EditBox : public Widget, public IMEDelegate
{
public:
    enum class InputMode
    {
        ANY = 0,
        EMAIL_ADDRESS = 1,
        NUMERIC = 2,
        PHONE_NUMBER = 3,
        URL = 4,
        DECIMAL = 5,
        SINGLE_LINE = 6,
    };
    enum class InputFlag
    {
        PASSWORD = 0,
        SENSITIVE = 1,
        INITIAL_CAPS_WORD = 2,
        INITIAL_CAPS_SENTENCE = 3,
        INITIAL_CAPS_ALL_CHARACTERS = 4,
    };
    enum class KeyboardReturnType
    {
        DEFAULT = 0,
        DONE = 1,
        SEND = 2,
        SEARCH = 3,
        GO = 4,
    };

    // Scripts construct boxes without init: such a box has no platform part and only stores what
    // it is given.
    EditBox();
    ~EditBox() override;

    // Null, with a log line naming the image, when the background cannot be made.
    static EditBox* create(const Size& size, const std::string& backgroundName,
                           TextureSource source = TextureSource::FILE);
    // Only the normal background is used; a null one is refused with a log line.
    static EditBox* create(const Size& size, Scale9Sprite* normalBackground,
                           Scale9Sprite* pressedBackground = nullptr,
                           Scale9Sprite* disabledBackground = nullptr);
    bool initWithSizeAndBackgroundSprite(const Size& size, const std::string& backgroundName,
                                         TextureSource source = TextureSource::FILE);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground);

    std::string getDescription() const override;

    // ---- text and looks: each is stored, then handed to the platform part ----
    // A null text changes nothing.
    void setText(const char* text);
    // The platform part's text; "" without one. The characters stay valid until the next call.
    const char* getText();
    void setFont(const char* fontName, int fontSize);
    // Reaches the platform part once the size is known too.
    void setFontName(const char* fontName);
    // Reaches the platform part once the name is known too.
    void setFontSize(int fontSize);
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);
    // A null text changes nothing.
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return _placeHolder.c_str(); }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return _editBoxInputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _editBoxInputFlag; }
    void setReturnType(KeyboardReturnType type);
    void setMaxLength(int maxLength);
    int getMaxLength() const { return _maxLength; }
    const std::string& getFontName() const { return _font.name; }
    int getFontSize() const { return _font.size; }
    const Color4B& getFontColor() const { return _colText; }
    const Color4B& getPlaceholderFontColor() const { return _colPlaceHolder; }

    // ---- the script handler (a Lua handler id; 0 for none) ----
    // Releases the handler held before.
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() const { return _editBoxEventHandler; }
    // Sent by the platform part at each editing step; nothing without a handler.
    void sendEditingEvent(const char* eventName);

    // The widget's own touch callback: the end of a tap opens the editing.
    void touchDownAction(Ref* sender, TouchEventType type);

    // ---- node overrides, each followed by the platform part ----
    void setPosition(const Vec2& position) override;
    using Widget::setPosition;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setContentSize(const Size& size) override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Widget::visit;

    // ---- keyboard notifications: keep the box clear of the keyboard ----
    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(IMEKeyboardNotificationInfo& info) override;

    EditBoxImpl* getImpl() const { return _editBoxImpl.get(); }
    Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }
    // How far the view was last moved for the keyboard, in design units.
    float getAdjustHeight() const { return _adjustHeight; }

protected:
    void adaptRenderers() override;

private:
    // A font reaches the platform part once both its name and its size are known.
    struct FontChoice
    {
        std::string name;
        int size = -1; // unset
    };
    void forwardFont(const FontChoice& font, bool placeholder);
    bool initWithBackground(const Size& size, Scale9Sprite* background,
                            const std::string& imageName);
    void updatePosition(float dt);

    std::unique_ptr<EditBoxImpl> _editBoxImpl;
    InputMode _editBoxInputMode = InputMode::SINGLE_LINE;
    InputFlag _editBoxInputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    Scale9Sprite* _backgroundSprite = nullptr;
    std::string _text;
    std::string _placeHolder;
    FontChoice _font;
    FontChoice _placeholderFont;
    Color4B _colText = Color4B(255, 255, 255, 255);
    Color4B _colPlaceHolder = Color4B(166, 166, 166, 255);
    int _maxLength = 0;
    float _adjustHeight = 0;
    int _editBoxEventHandler = 0;
    // What getText hands out, kept until its next call.
    std::string _textReturned;
    Size _laidOutSize;
};

} // namespace kite::ui
