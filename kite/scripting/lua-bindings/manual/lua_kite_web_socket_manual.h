#pragma once

struct lua_State;

namespace kite {

// The class "kt.WebSocket": its class functions and socket methods.
int register_web_socket(lua_State* L);
// Its handler methods, registerScriptHandler and unregisterScriptHandler.
int register_web_socket_manual(lua_State* L);

} // namespace kite
