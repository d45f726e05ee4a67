#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds the touch, keypad and accelerometer handlers and switches of older scripts to kt.Layer.
// A layer's settings and listeners live in a dictionary held as its user object.
void addLayerManualMethods(lua_State* L);

// Adds the static create to kt.LayerMultiplex: any number of layers as arguments.
void addLayerMultiplexManualMethods(lua_State* L);

} // namespace kite::luabinding
