#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds the static create of kt.Sequence: a list of actions as arguments or as one array table.
void addSequenceManualMethods(lua_State* L);

// Adds the static create, in order, to kt.Spawn (a list of actions like kt.Sequence's),
// kt.CardinalSplineBy, kt.CatmullRomBy, kt.CatmullRomTo (tables of points) and kt.BezierBy,
// kt.BezierTo (a table of two control points and the end point).
void addActionCreatorManualMethods(lua_State* L);

// Adds reverse to kt.ActionCamera.
void addActionCameraManualMethods(lua_State* L);

// Adds reverse to kt.GridAction.
void addGridActionManualMethods(lua_State* L);

// Adds sphericalRadius, with its three results, to kt.OrbitCamera.
void addOrbitCameraManualMethods(lua_State* L);

} // namespace kite::luabinding
