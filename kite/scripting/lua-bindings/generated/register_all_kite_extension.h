#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated bindings of the extension (the control widgets and their colour pickers) in the
// module "kt", lua_kite_extension_auto.cpp beside this header, written by tools/bindgen
// (`make bindings`) from kite/scripting/lua-bindings/descriptions/kite_extension.py. The core
// module must be registered first: it holds the classes' bases. Leaves the stack as it found it;
// returns 1.
int register_all_kite_extension(lua_State* L);

} // namespace kite
