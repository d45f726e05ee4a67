#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds to kt.Node, in order: its script handler and update handler methods, the setters that
// take a table or two numbers, a getPosition with two results, child enumeration with a Lua
// callback, the table forms of the transforms and the physics body methods.
void addNodeManualMethods(lua_State* L);

// Adds getPhysicsWorld and the static createWithPhysics to kt.Scene.
void addSceneManualMethods(lua_State* L);

// Adds isIOS64bit to kt.Application.
void addApplicationManualMethods(lua_State* L);

// Adds getAllTouches to kt.GLView.
void addGLViewManualMethods(lua_State* L);

// Adds unproject, in both its forms, to kt.Camera.
void addCameraManualMethods(lua_State* L);

} // namespace kite::luabinding
