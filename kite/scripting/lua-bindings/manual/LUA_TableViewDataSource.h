#pragma once

#include "kite/runtime/Ref.h"
#include "kite/ui/controls/TableView.h"

namespace kite {

// Asks a table view's Lua handlers for its cell sizes (type 27), cells (28) and cell count (29);
// a missing or failing handler answers zero, null and 0.
class LUA_TableViewDataSource : public Ref, public extension::TableViewDataSource
{
public:
    Size tableCellSizeForIndex(extension::TableView* table, ssize_t index) override;
    extension::TableViewCell* tableCellAtIndex(extension::TableView* table, ssize_t index) override;
    ssize_t numberOfCellsInTableView(extension::TableView* table) override;
};

} // namespace kite
