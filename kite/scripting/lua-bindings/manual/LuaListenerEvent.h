#pragma once

#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite {

// What a listener callback set from a script does with its event: the Lua engine runs the
// handler of that type registered for the listener with the record's values (the records of
// LuaEngine.h, or the custom event itself). Answers the handler's result, 0 when there is none.
int sendListenerEventToLua(void* listener, ScriptHandlerType type, void* record);

} // namespace kite
