#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Vector.h"

namespace kite {
class Node;
}

namespace kite::ui {

class LayoutManager;

// What a layout manager sees of the layout it arranges.
class LayoutProtocol
{
public:
    virtual ~LayoutProtocol() = default;
    // A new manager for one pass, autoreleased; null when the layout places nothing.
    virtual LayoutManager* createLayoutManager() = 0;
    virtual Size getLayoutContentSize() const = 0;
    // The children to place, in child order.
    virtual const Vector<Node*>& getLayoutElements() const = 0;
    virtual void doLayout() = 0;
};

} // namespace kite::ui
