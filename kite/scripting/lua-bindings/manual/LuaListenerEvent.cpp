#include "kite/scripting/lua-bindings/manual/LuaListenerEvent.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"

namespace kite {

int sendListenerEventToLua(void* listener, ScriptHandlerType type, void* record)
{
    BasicScriptData data{listener, record};
    return LuaEngine::getInstance()->handleEvent(type, &data);
}

} // namespace kite
