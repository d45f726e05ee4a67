#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written additions of the studio modules, called by register_studio_module after the
// generated modules, in this order. Each adds to classes the generated modules registered (the
// timeline cache, timeline actions, the node loader) or registers the script widget reader; they
// add nothing until those engine classes are bound. Each returns 1.
int register_all_kite_studio_manual(lua_State* L);
int register_all_kite_csloader_manual(lua_State* L);
int register_custom_gui_reader(lua_State* L);

} // namespace kite
