/*
 * Holds one script function for a completion and gives it back exactly once, either after the call
 * or on destruction.
 */
#include "kite/scripting/lua-bindings/manual/LuaCompletionHandler.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"

namespace kite::luabinding {

LuaCompletionHandler::LuaCompletionHandler(lua_State* L, int index)
    : _stack(LuaEngine::getInstance()->getLuaStack())
    , _handler(toluafix_ref_function(L, index, 0))
{
    // Paired with the release in the destructor, so the stack pointer stays usable for as long as
    // the handler exists.
    _stack->retain();
}

LuaCompletionHandler::~LuaCompletionHandler()
{
    if (_handler != 0)
        _stack->removeScriptHandler(_handler);
    _stack->release();
}

void LuaCompletionHandler::call(const std::function<int(lua_State*)>& pushArguments)
{
    if (_handler == 0)
        return;
    const int handler = _handler;
    // Cleared before the function runs: a nested call() then returns at once, and the destructor
    // does not remove the handler a second time.
    _handler = 0;
    const int count = pushArguments(_stack->getLuaState());
    _stack->executeFunctionByHandler(handler, count);
    _stack->clean();
    _stack->removeScriptHandler(handler);
}

} // namespace kite::luabinding
