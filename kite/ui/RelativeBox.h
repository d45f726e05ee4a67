#pragma once

#include "kite/ui/Box.h"

namespace kite::ui {

// A layout that places its children by their relative layout parameters.
class RelativeBox : public Box<RelativeBox, Layout::LayoutType::RELATIVE>
{
public:
    RelativeBox() = default;
};

} // namespace kite::ui
