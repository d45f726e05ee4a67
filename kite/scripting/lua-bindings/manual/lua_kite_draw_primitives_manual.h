#pragma once

struct lua_State;

namespace kite::luabinding {

// The table kt.DrawPrimitives: the engine's immediate primitive drawing, for draw handlers. Must be
// called with the module "kt" begun.
void registerDrawPrimitivesTable(lua_State* L);

} // namespace kite::luabinding
