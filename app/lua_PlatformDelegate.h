#pragma once

struct lua_State;

// The script class PlatformDelegate: the platform services scripts may call.
int register_all_PlatformDelegate(lua_State* L);
