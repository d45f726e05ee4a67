#pragma once

struct lua_State;

namespace kite {
// The script class PlatformDelegate: the platform services scripts may call. Generated from
// app/lua-bindings/descriptions/PlatformDelegate.py.
int register_all_PlatformDelegate(lua_State* L);
} // namespace kite

using kite::register_all_PlatformDelegate;
