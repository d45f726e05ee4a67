#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// Stores in "kt.Sprite3D", after the generated module: the two-number setBlendFunc (other calls go
// on to the generated one-table form), getAABB and createAsync.
void register_kite_3d_sprite_manual(lua_State* L);

// Registers in the module "kt" the value classes "kt.AABB", "kt.OBB" and "kt.Ray", each owned by
// the script that made it. Expects the global table at the stack top; returns 1.
int register_all_kite_3d_manual(lua_State* L);

} // namespace kite
