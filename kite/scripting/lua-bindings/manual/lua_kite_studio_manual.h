#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written additions of the studio modules, called by register_studio_module after the
// generated modules, in this order. Each adds to classes the generated modules registered or
// registers the script widget reader; each returns 1. The studio additions give scripts the shared
// timeline cache and timeline actions their frame-event callback; the loader's addition gives the
// timeline action of a node file; the widget reader adds nothing until its engine class exists.
int register_all_kite_studio_manual(lua_State* L);
int register_all_kite_csloader_manual(lua_State* L);
int register_custom_gui_reader(lua_State* L);

} // namespace kite
