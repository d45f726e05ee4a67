#pragma once

#include "kite/runtime/Ref.h"

namespace kite::ui {

class LayoutProtocol;

// Places the child widgets of one layout in one pass. Managers keep nothing between passes: the
// layout makes a new one for each pass. They move children and never resize them.
class LayoutManager : public Ref
{
public:
    virtual void doLayout(LayoutProtocol* layout) = 0;
};

} // namespace kite::ui
