/*
 * Runs a script callback in place of the native function when one is set, and clones the action
 * together with its script handler. The handler id is kept in ScriptHandlerMgr under the action
 * object, not in the action, so cloning has to fetch it there and register a new one for the copy.
 */
#include "kite/scripting/lua-bindings/manual/LuaCallFunc.h"

#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite {

LuaCallFunc* LuaCallFunc::create(const std::function<void(Node*)>& function)
{
    auto* action = new LuaCallFunc();
    action->_functionN = function;
    action->autorelease();
    return action;
}

bool LuaCallFunc::initWithFunction(const ScriptCallback& callback)
{
    _scriptCallback = callback;
    return true;
}

void LuaCallFunc::execute()
{
    if (_scriptCallback)
        _scriptCallback(this, _target);
    else
        CallFuncN::execute();
}

LuaCallFunc* LuaCallFunc::clone() const
{
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    auto* self = const_cast<LuaCallFunc*>(this);
    const int handler = handlers->getObjectHandler(self, ScriptHandlerType::CALLFUNC);
    ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine();
    // Checked before anything is created, so a refused clone leaves no half-built copy and
    // allocates no handler.
    if (handler == 0 || engine == nullptr)
        return nullptr;
    LuaCallFunc* copy = create(_functionN);
    copy->_scriptCallback = _scriptCallback;
    copyTargetInto(copy);
    handlers->registerScriptHandler(copy, engine->reallocateScriptHandler(handler),
                                    ScriptHandlerType::CALLFUNC);
    return copy;
}

} // namespace kite
