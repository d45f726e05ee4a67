#include "kite/scripting/lua-bindings/manual/LuaMainStateFunction.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite::luabinding {

LuaMainStateFunction::LuaMainStateFunction(lua_State* L, int index)
    : _stack(LuaEngine::getInstance()->getLuaStack())
    , _handler(toluafix_ref_function(L, index, 0))
{
    _stack->retain();
}

LuaMainStateFunction::~LuaMainStateFunction()
{
    if (_handler != 0)
        _stack->removeScriptHandler(_handler);
    _stack->release();
}

bool LuaMainStateFunction::call(const std::function<int(lua_State*)>& pushArguments) const
{
    if (_handler == 0)
        return false;
    const int count = pushArguments(_stack->getLuaState());
    return _stack->executeFunctionByHandler(_handler, count) != 0;
}

void LuaMainStateFunction::callOnce(const std::function<int(lua_State*)>& pushArguments)
{
    if (_handler == 0)
        return;
    const int handler = _handler;
    _handler = 0;
    const int count = pushArguments(_stack->getLuaState());
    _stack->executeFunctionByHandler(handler, count);
    _stack->removeScriptHandler(handler);
}

} // namespace kite::luabinding
