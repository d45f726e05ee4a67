#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written additions of the studio modules, called by register_studio_module after the
// generated modules, in this order. Each adds to classes the generated modules registered or
// registers the script widget reader; each returns 1. The studio additions give timeline actions
// their frame-event callback; the timeline cache, the loader's timeline and the widget reader add
// nothing until their engine classes exist.
int register_all_kite_studio_manual(lua_State* L);
int register_all_kite_csloader_manual(lua_State* L);
int register_custom_gui_reader(lua_State* L);

} // namespace kite
