#pragma once

#include "kite/menu/MenuItem.h"
#include "kite/runtime/Color3B.h"

namespace kite {

// An item shown by a label (any node) that zooms in while pressed and greys out while disabled.
class MenuItemLabel : public MenuItem
{
public:
    // Tag of the zoom action, so a press can stop the release's zoom and the other way round.
    static constexpr int kZoomActionTag = static_cast<int>(0xc0c05002);

    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, const Callback& callback);

    // The label is drawn as a child anchored at its corner; the item takes its size. The label the
    // item holds already changes nothing; any other node that has a parent is refused.
    void setLabel(Node* label);
    Node* getLabel() const { return _label; }
    const Color3B& getDisabledColor() const { return _disabledColor; }
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }
    // Only for a text label; the item takes the label's new size.
    void setString(const std::string& text);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    bool initWithLabel(Node* label, const Callback& callback);

    Color3B _colorBackup = Color3B::WHITE;
    float _originalScale = 1.0f;
    Color3B _disabledColor = Color3B(126, 126, 126);
    Node* _label = nullptr;

private:
    void zoomTo(float scale);
};

} // namespace kite
