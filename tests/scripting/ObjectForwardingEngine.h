#pragma once

#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"

namespace kite::test {

// Stands in for the Lua engine: tells the Lua stack when a pushed object dies, as the engine does.
class ObjectForwardingEngine : public ScriptEngineProtocol
{
public:
    explicit ObjectForwardingEngine(LuaStack* stack)
        : _stack(stack)
    {
    }
    ScriptType getScriptType() const override { return ScriptType::LUA; }
    void removeScriptObjectByObject(Ref* object) override
    {
        _stack->removeScriptObjectByObject(object);
    }
    void removePlainScriptObject(void* object, const char* typeName) override
    {
        _stack->removePlainObject(object, typeName);
    }
    void removeScriptHandler(int handlerId) override { _stack->removeScriptHandler(handlerId); }
    int sendEvent(ScriptEngineEvent*) override { return 0; }
    void setCalledFromScript(bool) override {}
    bool isCalledFromScript() const override { return false; }

private:
    LuaStack* _stack;
};

} // namespace kite::test
