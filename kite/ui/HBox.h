#pragma once

#include "kite/ui/Box.h"

namespace kite::ui {

// A layout that places its children left to right, in a row.
class HBox : public Box<HBox, Layout::LayoutType::HORIZONTAL>
{
public:
    HBox() = default;
};

} // namespace kite::ui
