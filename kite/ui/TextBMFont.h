#pragma once

#include "kite/ui/Widget.h"
#include "kite/ui/WidgetLabel.h"

#include <string>

namespace kite::ui {

// A text drawn in a bitmap font described by a font file.
class TextBMFont : public Widget
{
public:
    // Without init, as scripts construct it: no label until init makes it.
    TextBMFont() = default;
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);
    // The object factory's hook for "TextBMFont".
    static Ref* createInstance();

    std::string getDescription() const override;

    // An empty name does nothing. The font counts as loaded even when the label could not load it
    // (it then keeps the font it had).
    void setFntFile(const std::string& fileName);
    // Before a font file the text is kept but the size is left alone.
    void setString(const std::string& text);
    const std::string& getString() const { return _stringValue; }
    // In UTF-16 units.
    int getStringLength() const;

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override { return _label.size(); }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    void labelChanged();

    WidgetLabel _label;
    bool _fntFileHasInit = false;
    std::string _fntFileName;
    std::string _stringValue;
};

} // namespace kite::ui
