#pragma once

struct lua_State;

// Adds string.pack(format, ...) and string.unpack(data, format[, init]) for binary records.
// Returns nothing.
int luaopen_pack(lua_State* L);
