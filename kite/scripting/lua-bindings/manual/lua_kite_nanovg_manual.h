#pragma once

struct lua_State;

namespace kite {

// Adds the methods of kt.NVGDrawNode that take arrays of points (drawPoints, drawPolygon,
// drawSolidPolygon, setPoints), after the generated vector module made the class.
int register_all_kite_extension_nanovg_manual(lua_State* L);

} // namespace kite
