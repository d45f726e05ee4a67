#pragma once

#include "kite/3d/MeshVertexAttrib.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite {

// {size, type, vertexAttrib, attribSizeBytes}: "type" is the unsigned GL type, the rest signed.
void mesh_vertex_attrib_to_luaval(lua_State* L, const MeshVertexAttrib& value);

} // namespace kite
