#pragma once

#include "kite/platform/FontDefinition.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Color4B.h"
#include "kite/ui/Widget.h"

#include <functional>
#include <string>

namespace kite::ui {

class UIKTTextField;

// A one-line text input drawn by the engine: a placeholder while empty, an optional maximum length
// in characters, an optional password mask and an optional touch area of its own. A tap opens the
// keyboard, a touch elsewhere closes it. Attaching, detaching, insertions and deletions are
// reported on the frame after they happen, at most one of each kind a frame.
class TextField : public Widget
{
public:
    enum class EventType
    {
        ATTACH_WITH_IME = 0,
        DETACH_WITH_IME = 1,
        INSERT_TEXT = 2,
        DELETE_BACKWARD = 3,
    };
    using TextFieldCallback = std::function<void(Ref*, EventType)>;

    // Without init, as scripts construct it: no renderer until init makes it.
    TextField() = default;
    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             int fontSize);
    // The object factory's hook for "TextField".
    static Ref* createInstance();

    std::string getDescription() const override;
    bool init() override;
    // Reports the events from then on, every frame.
    void onEnter() override;
    void update(float delta) override;

    // Cut to the maximum length; in password mode it goes through the typing path.
    void setString(const std::string& text);
    // The input, not what is shown.
    const std::string& getString() const;
    // UTF-16 units of what is shown: the placeholder, the mask or the input.
    int getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const;
    void setPlaceHolderColor(const Color3B& color);
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const;
    void setTextColor(const Color4B& color);

    // A font file path takes the TrueType font, any other name a system font.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const;
    // Cuts the input to the new maximum; below 0 limits like 0.
    void setMaxLength(int length);
    int getMaxLength() const;
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const;
    // The mask takes only one printable ASCII character other than space, but this reads back
    // whatever was set.
    void setPasswordStyleText(const char* styleText);
    const std::string& getPasswordStyleText() const { return _passwordStyleText; }

    // A touch area around the lower-left corner of the content, scaled by the anchor point.
    void setTouchSize(const Size& size);
    Size getTouchSize() const { return Size(_touchWidth, _touchHeight); }
    void setTouchAreaEnabled(bool enabled) { _useTouchArea = enabled; }

    void attachWithIME();
    virtual void didNotSelectSelf();
    void setTextAreaSize(const Size& size) { setContentSize(size); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);

    void setAttachWithIME(bool attach);
    bool getAttachWithIME() const;
    void setDetachWithIME(bool detach);
    bool getDetachWithIME() const;
    void setInsertText(bool insert);
    bool getInsertText() const;
    void setDeleteBackward(bool deleteBackward);
    bool getDeleteBackward() const;

    void addEventListener(const TextFieldCallback& callback) { _textFieldEventCallback = callback; }
    // The text's natural size, without the wrapping box of a custom size.
    virtual Size getAutoRenderSize();

    bool hitTest(const Vec2& worldPoint) override;
    bool handleTouchBegan(Touch* touch, Event* event) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    UIKTTextField* getTextFieldRenderer() const { return _textFieldRenderer; }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    static constexpr int kSystemFontType = 0;
    static constexpr int kTrueTypeFontType = 1;

    // After the shown text or font changed.
    void rendererChanged();
    void sendEvent(EventType type);

    UIKTTextField* _textFieldRenderer = nullptr;
    float _touchWidth = 0;
    float _touchHeight = 0;
    bool _useTouchArea = false;
    TextFieldCallback _textFieldEventCallback;
    std::string _passwordStyleText;
    bool _fitStale = true;
    std::string _fontName = "Thonburi";
    int _fontSize = 10;
    int _fontType = kSystemFontType;
};

} // namespace kite::ui
