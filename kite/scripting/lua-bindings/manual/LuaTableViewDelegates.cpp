/*
 * Turns the callbacks of native scroll and table views into calls of script handlers, and the
 * script's answers back into native values. A callback first looks up the handler registered for
 * the view and the event type, and ends there when none exists. Plain scroll views send a notice
 * through the installed script engine, while table views go through LuaEngine with the view and
 * further event data. The data source also hands over a reader, which copies the results off the
 * Lua stack into a local of the asking method.
 */
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/LUA_TableViewDataSource.h"
#include "kite/scripting/lua-bindings/manual/LUA_TableViewDelegate.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaScrollViewDelegate.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite {

namespace {

// Gives 0 for a null object without asking the handler manager. The callers below take 0 as "no
// handler" and send nothing.
int handlerOf(void* object, ScriptHandlerType type)
{
    return object ? ScriptHandlerMgr::getInstance()->getObjectHandler(object, type) : 0;
}

void sendScrollNotice(extension::ScrollView* view, ScriptHandlerType type)
{
    const int handler = handlerOf(view, type);
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstalledEngine();
    if (handler == 0 || !engine)
        return;
    // The handler id travels in the data itself with an empty text; the view is not part of the
    // notice.
    CommonScriptData data(handler, "");
    ScriptEngineEvent event{ScriptEventKind::COMMON, &data};
    engine->sendEvent(&event);
}

// Runs a data-source handler with the index (when one is given); the reader sees its results.
void askTable(extension::TableView* table, ScriptHandlerType type, const long* index, int results,
              const std::function<void(lua_State*, int)>& reader)
{
    // Without a handler the reader does not run, so the caller must set its result to a usable
    // default before asking.
    if (handlerOf(table, type) == 0)
        return;
    // The data holds a bare pointer to the caller's index, which must stay alive until handleEvent
    // returns.
    BasicScriptData data{table, const_cast<long*>(index)};
    LuaEngine::getInstance()->handleEvent(type, &data, results, reader);
}

} // namespace

// ---- the scroll view's delegate -----------------------------------------------------------------

void LuaScrollViewDelegate::scrollViewDidScroll(extension::ScrollView* view)
{
    sendScrollNotice(view, ScriptHandlerType::SCROLLVIEW_SCROLL);
}

void LuaScrollViewDelegate::scrollViewDidZoom(extension::ScrollView* view)
{
    sendScrollNotice(view, ScriptHandlerType::SCROLLVIEW_ZOOM);
}

// ---- the table view's delegate ------------------------------------------------------------------

void LUA_TableViewDelegate::send(ScriptHandlerType type, extension::ScrollView* view,
                                 extension::TableViewCell* cell)
{
    if (handlerOf(view, type) == 0)
        return;
    // The cell stays null for scroll and zoom, which concern the whole view.
    LuaTableViewEventData eventData;
    eventData.cell = cell;
    BasicScriptData data{view, &eventData};
    LuaEngine::getInstance()->handleEvent(type, &data);
}

void LUA_TableViewDelegate::scrollViewDidScroll(extension::ScrollView* view)
{
    send(ScriptHandlerType::SCROLLVIEW_SCROLL, view, nullptr);
}

void LUA_TableViewDelegate::scrollViewDidZoom(extension::ScrollView* view)
{
    send(ScriptHandlerType::SCROLLVIEW_ZOOM, view, nullptr);
}

void LUA_TableViewDelegate::tableCellTouched(extension::TableView* table,
                                             extension::TableViewCell* cell)
{
    // A null cell is dropped here, because send would pass it on in the form that scroll and zoom
    // use.
    if (cell)
        send(ScriptHandlerType::TABLECELL_TOUCHED, table, cell);
}

void LUA_TableViewDelegate::tableCellHighlight(extension::TableView* table,
                                               extension::TableViewCell* cell)
{
    if (cell)
        send(ScriptHandlerType::TABLECELL_HIGHLIGHT, table, cell);
}

void LUA_TableViewDelegate::tableCellUnhighlight(extension::TableView* table,
                                                 extension::TableViewCell* cell)
{
    if (cell)
        send(ScriptHandlerType::TABLECELL_UNHIGHLIGHT, table, cell);
}

void LUA_TableViewDelegate::tableCellWillRecycle(extension::TableView* table,
                                                 extension::TableViewCell* cell)
{
    if (cell)
        send(ScriptHandlerType::TABLECELL_WILL_RECYCLE, table, cell);
}

// ---- the table view's data source ---------------------------------------------------------------

Size LUA_TableViewDataSource::tableCellSizeForIndex(extension::TableView* table, ssize_t index)
{
    Size size = Size::ZERO;
    const long at = static_cast<long>(index);
    askTable(table, ScriptHandlerType::TABLECELL_SIZE_FOR_INDEX, &at, 2,
             [&size](lua_State* L, int) {
                 // The last result is on top, so the script returns the height first and the width
                 // second: "return 60, 320" gives a width of 320 and a height of 60.
                 size.width = static_cast<float>(tolua_tonumber(L, -1, 0));
                 size.height = static_cast<float>(tolua_tonumber(L, -2, 0));
             });
    return size;
}

extension::TableViewCell* LUA_TableViewDataSource::tableCellAtIndex(extension::TableView* table,
                                                                    ssize_t index)
{
    extension::TableViewCell* cell = nullptr;
    const long at = static_cast<long>(index);
    askTable(table, ScriptHandlerType::TABLECELL_AT_INDEX, &at, 1, [&cell](lua_State* L, int) {
        tolua_Error err;
        // A script can return anything, so the type is tested before the cast. Nil, a number or an
        // object of an unrelated class leaves the cell null.
        if (lua_isuserdata(L, -1) && tolua_isusertype(L, -1, "kt.TableViewCell", 0, &err))
            cell = static_cast<extension::TableViewCell*>(tolua_tousertype(L, -1, nullptr));
    });
    return cell;
}

ssize_t LUA_TableViewDataSource::numberOfCellsInTableView(extension::TableView* table)
{
    ssize_t count = 0;
    // The engine passes no index for the count, but takes a missing value for a missing event.
    const long noIndex = 0;
    // The count is read as a Lua number and cut toward zero, so 7.9 gives 7 cells. Without a
    // handler the table has 0 cells.
    askTable(
        table, ScriptHandlerType::TABLEVIEW_NUMS_OF_CELLS, &noIndex, 1,
        [&count](lua_State* L, int) { count = static_cast<ssize_t>(tolua_tonumber(L, -1, 0)); });
    return count;
}

} // namespace kite
