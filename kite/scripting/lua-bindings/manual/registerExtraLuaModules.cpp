/*
 * Sets up the extra script modules and services on the state owned by the Lua engine. The global
 * table is pushed as a check before the registrations and popped after them.
 */
#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extension_filter.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extra.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extension_nanovg.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_nanovg_manual.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_node_touch_manual.h"
#include "kite/scripting/lua-modules/NativeModulePreload.h"

namespace kite {

// The built-in native modules first, then the extra script services, each registered only when
// the globals table is in place.
void registerExtraLuaModules()
{
    lua_State* L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
    // Stands outside the check below, so the preload takes place even when `_G` is not a table.
    luamodules::preloadExtraLuaCModules(L);
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1))
    {
        // `_G` is still on the stack during these calls. Each has to leave the stack as it found
        // it, or the pop below removes the wrong value.
        register_kite_node_touch_manual(L);
        register_all_kite_extra(L);
        register_all_kite_extension_filter(L);
        register_all_kite_extension_nanovg(L);
        register_all_kite_extension_nanovg_manual(L);
        register_all_kite_extra_helper(L);
        register_all_kite_extra_store(L);
    }
    lua_pop(L, 1);
}

} // namespace kite
