#pragma once

struct lua_State;

// The protocol-buffer wire module: varints, zig-zag, fixed-width numbers and the fixed-capacity
// byte buffer "protobuf.IOString". Makes the global table "pb" and returns it.
int luaopen_pb(lua_State* L);
