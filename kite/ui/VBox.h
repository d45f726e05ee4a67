#pragma once

#include "kite/ui/Box.h"

namespace kite::ui {

// A layout that places its children top to bottom, in a column.
class VBox : public Box<VBox, Layout::LayoutType::VERTICAL>
{
public:
    VBox() = default;
};

} // namespace kite::ui
