#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// The generated video player class (module "ktexp").
// lua_kite_experimental_video_auto.cpp beside this header, written by tools/bindgen from
// kite/scripting/lua-bindings/descriptions/kite_experimental_video.py. Called by register_ui_module;
// expects the global table at the stack top and returns 1.
int register_all_kite_experimental_video(lua_State* L);

} // namespace kite
