#pragma once

#include "kite/runtime/Ref.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/ui/controls/TableView.h"

namespace kite {

// Hands a table view's scroll, zoom and cell notices to its Lua handlers (types 21 to 26), which
// receive the table view and, for the cell notices, the cell.
class LUA_TableViewDelegate : public Ref, public extension::TableViewDelegate
{
public:
    void scrollViewDidScroll(extension::ScrollView* view) override;
    void scrollViewDidZoom(extension::ScrollView* view) override;
    void tableCellTouched(extension::TableView* table, extension::TableViewCell* cell) override;
    void tableCellHighlight(extension::TableView* table, extension::TableViewCell* cell) override;
    void tableCellUnhighlight(extension::TableView* table, extension::TableViewCell* cell) override;
    void tableCellWillRecycle(extension::TableView* table, extension::TableViewCell* cell) override;

private:
    static void send(ScriptHandlerType type, extension::ScrollView* view,
                     extension::TableViewCell* cell);
};

} // namespace kite
