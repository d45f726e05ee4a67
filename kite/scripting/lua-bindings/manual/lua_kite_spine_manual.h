#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// Adds to "sp.SkeletonAnimation", after the generated module: create, registerSpineEventHandler,
// unregisterSpineEventHandler, the two-number setBlendFunc, and addAnimation and setAnimation
// returning their object; maps the script skeleton's class to "sp.SkeletonAnimation".
int register_all_kite_spine_manual(lua_State* L);

} // namespace kite
