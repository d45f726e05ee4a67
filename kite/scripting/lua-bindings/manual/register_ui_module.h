#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The UI widgets, module "ktui": the generated classes, then their hand-written methods and the
// focus listener's. One of the optional modules the launch hook registers; returns 1.
int register_ui_module(lua_State* L);

} // namespace kite
