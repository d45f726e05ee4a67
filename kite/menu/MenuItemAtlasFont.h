#pragma once

#include "kite/menu/MenuItemLabel.h"

namespace kite {

// A label item drawn from a character map; scripts know the type by name, it adds no behaviour.
class MenuItemAtlasFont : public MenuItemLabel
{
public:
    // The item around a label the caller built (a character-map label, as a rule).
    static MenuItemAtlasFont* create(Node* label)
    {
        auto* item = new MenuItemAtlasFont();
        item->initWithLabel(label, Callback());
        item->autorelease();
        return item;
    }

protected:
    MenuItemAtlasFont() = default;
};

} // namespace kite
