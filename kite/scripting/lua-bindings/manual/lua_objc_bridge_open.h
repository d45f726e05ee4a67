#pragma once

// The global LuaObjcBridge: see LuaObjcBridge.h.
#include "kite/scripting/lua-bindings/manual/LuaObjcBridge.h"
