#pragma once

#include "kite/ui/Widget.h"
#include "kite/ui/WidgetLabel.h"

#include <string>

namespace kite::ui {

// A text drawn from a character map: an image of fixed-size cells in character order from a start
// character, as scores and counters use.
class TextAtlas : public Widget
{
public:
    // Without init, as scripts construct it: no label until init makes it.
    TextAtlas() = default;
    static TextAtlas* create();
    static TextAtlas* create(const std::string& stringValue, const std::string& charMapFile,
                             int itemWidth, int itemHeight, const std::string& startCharMap);
    // The object factory's hook for "TextAtlas".
    static Ref* createInstance();

    std::string getDescription() const override;

    // The map's start character is the first byte of `startCharMap`, 0 when it is empty.
    void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startCharMap);
    void setString(const std::string& text);
    // What the label shows.
    const std::string& getString() const;
    // In UTF-16 units.
    int getStringLength() const;

    void adaptRenderers() override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override { return _label.size(); }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

private:
    void labelChanged();

    WidgetLabel _label;
    std::string _stringValue;
    std::string _charMapFileName;
    int _itemWidth = 0;
    int _itemHeight = 0;
    std::string _startCharMap;
};

} // namespace kite::ui
