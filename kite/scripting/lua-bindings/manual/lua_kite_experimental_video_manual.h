#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The hand-written method of "ktexp.VideoPlayer": addEventListener, a Lua function called with the
// player and the event number. Set into the class table register_all_kite_experimental_video made;
// nothing when the class is not registered. Returns 0.
int register_all_kite_experimental_video_manual(lua_State* L);

} // namespace kite
