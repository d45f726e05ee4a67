#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written scene-builder script parts: the proxy class, the reader's `load` and the
// manager's `setCallFuncForLuaCallbackNamed`. Called by register_scenebuilder_module after the generated
// module; expects the global table at the stack top and returns 1.
int register_all_kite_scenebuilder_manual(lua_State* L);

// Registers "kt.SBProxy" (base "kt.Layer") in the module "kt".
int register_sb_proxy(lua_State* L);

} // namespace kite
