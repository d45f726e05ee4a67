#include "kite/scripting/lua-bindings/manual/LuaExtraScriptListeners.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

namespace kite {

void LuaExtraScriptListeners::installOnce()
{
    static LuaExtraScriptListeners listeners;
    extra::ExtraScriptListeners::install(&listeners);
}

void LuaExtraScriptListeners::call(int handler, const ValueMap& fields, const char* objectKey,
                                   Ref* object, const char* objectType)
{
    LuaEngine* engine = LuaEngine::getExistingInstance();
    if (handler == 0 || engine == nullptr)
        return;
    LuaStack* stack = engine->getLuaStack();
    lua_State* L = stack->getLuaState();
    stack->clean();
    // Numbers keep their double: a transaction's date in seconds since 1970 needs more digits
    // than a float has.
    valuemap_to_luaval(L, fields);
    if (objectKey && object)
    {
        lua_pushstring(L, objectKey);
        stack->pushObject(object, objectType);
        lua_rawset(L, -3);
    }
    stack->executeFunctionByHandler(handler, 1);
}

void LuaExtraScriptListeners::remove(int handler)
{
    if (LuaEngine* engine = LuaEngine::getExistingInstance())
        engine->removeScriptHandler(handler);
}

} // namespace kite
