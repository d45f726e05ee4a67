#pragma once

#include "kite/menu/MenuItemLabel.h"

namespace kite {

// A label item drawn from a character map; scripts know the type by name, it adds no behaviour.
class MenuItemAtlasFont : public MenuItemLabel
{
protected:
    MenuItemAtlasFont() = default;
};

} // namespace kite
