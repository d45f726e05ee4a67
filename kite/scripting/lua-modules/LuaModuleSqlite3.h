#pragma once

struct lua_State;

// A small SQLite 3 module for scripts: databases, prepared statements and row iterators. Returns
// the module table, also set as the global "sqlite3".
int luaopen_lsqlite3(lua_State* L);
