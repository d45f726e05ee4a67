#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The older label classes "kt.LabelBMFont" and "kt.LabelTTF".
// lua_kite_deprecated_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_deprecated.py. Registered by
// register_all_kite_deprecated among the older names; returns 1.
int register_all_kite_deprecated_labels(lua_State* L);

} // namespace kite
