#pragma once

struct lua_State;

namespace kite::luabinding {

// kt.UserDefault:getInstance: the store is not reference counted, so it is pushed as plain
// user data.
void addUserDefaultManualMethods(lua_State* L);

} // namespace kite::luabinding
