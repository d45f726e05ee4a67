#pragma once

struct lua_State;

namespace kite {

// Adds kt.LuaLoadChunksFromZIP and the script touch methods of kt.Node: a node made touchable
// from a script receives its touches in kt.Node.EventDispatcher, without a listener.
int register_kite_node_touch_manual(lua_State* L);

} // namespace kite
