#pragma once

#include "kite/platform/FontDefinition.h"
#include "kite/runtime/Color4B.h"
#include "kite/ui/Widget.h"

#include <string>

namespace kite {
class Label;
}

namespace kite::ui {

// A text widget: a label in a system font that takes part in layouts, touch and cloning. With a
// custom size the text wraps inside it and is then scaled to fill it; it may grow while touched.
class Text : public Widget
{
public:
    // Without init, as scripts construct it: no label until init makes it.
    Text() = default;
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, int fontSize);
    // The object factory's hook for "Text".
    static Ref* createInstance();

    std::string getDescription() const override;
    bool init() override;
    virtual bool initWithText(const std::string& text, const std::string& fontName, int fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    // In UTF-16 units.
    int getStringLength() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }
    // Always the system font type, 0.
    int getType() const { return _type; }

    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;

    void setTouchScaleChangeEnabled(bool enabled) { _touchScaleChangeEnabled = enabled; }
    bool isTouchScaleChangeEnabled() const { return _touchScaleChangeEnabled; }

    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255),
                      const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& color, int size = 1);
    // Glow needs a TrueType font, which a text widget never uses: this does nothing.
    void enableGlow(const Color4B& color);
    void disableEffect();

    // The text's natural size, without the wrapping box of a custom size.
    virtual Size getAutoRenderSize();

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void showNormalState() override;
    void showPressedState() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    static constexpr int kSystemFontType = 0;
    static constexpr int kTrueTypeFontType = 1;

    // Init makes the label; a text constructed without init has none, and its text, font and
    // effect operations then do nothing.
    bool hasLabel() const { return _labelRenderer != nullptr; }
    // After the label's text or font changed.
    void labelChanged();
    void fitLabel();

    bool _touchScaleChangeEnabled = false;
    Vec2 _normalScale{1, 1};
    std::string _fontName = "Thonburi";
    int _fontSize = 10;
    float _pressedScaleOffset = 0.5f;
    Label* _labelRenderer = nullptr;
    bool _fitStale = true;
    int _type = kSystemFontType;
};

} // namespace kite::ui
