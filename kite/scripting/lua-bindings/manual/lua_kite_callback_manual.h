#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

namespace kite::luabinding {

// Adds scheduleScriptFunc and unscheduleScriptEntry to kt.Scheduler: script timers.
void addSchedulerManualMethods(lua_State* L);

// Adds the static create to kt.CallFunc: a callback action that calls a Lua function with its
// target node and, when given one, a data table.
void addCallFuncManualMethods(lua_State* L);

} // namespace kite::luabinding
