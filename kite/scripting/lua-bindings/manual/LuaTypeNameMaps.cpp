/*
 * Defines the shared name maps, which start empty until registration fills them.
 */
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"

namespace kite {

LuaTypeNameMap luaTypeByTypeidName;
LuaTypeNameMap luaTypeByClassName;
LuaTypeNameMap luaTypeOfUnmappedPlainObjects;

} // namespace kite
