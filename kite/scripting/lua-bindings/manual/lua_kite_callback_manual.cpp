#include "kite/scripting/lua-bindings/manual/lua_kite_callback_manual.h"

#include "kite/events/Scheduler.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaCallFunc.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

#include <memory>

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};

int raiseCount(lua_State* L, const char* signature, int argc, int expected)
{
    return raiseWrongCount(L, kStyle, WrongCount::Handler, signature, argc, expected);
}

// What a script callback action and all its copies share: the Lua stack its handler lives in,
// kept alive by them, and the data table handed to the handler with every run. The data stays
// referenced until the last copy of the action is gone, so every run sees it and an action that
// never runs does not keep it for the life of the state.
class CallbackContext
{
public:
    // `dataIndex` 0 for none; otherwise a table at that stack position.
    CallbackContext(LuaStack* stack, int dataIndex)
        : _stack(stack)
    {
        _stack->retain();
        if (dataIndex != 0)
        {
            lua_State* L = _stack->getLuaState();
            lua_pushvalue(L, dataIndex);
            _dataRef = luaL_ref(L, LUA_REGISTRYINDEX);
        }
    }
    ~CallbackContext()
    {
        if (_dataRef != LUA_NOREF)
            luaL_unref(_stack->getLuaState(), LUA_REGISTRYINDEX, _dataRef);
        _stack->release();
    }
    CallbackContext(const CallbackContext&) = delete;
    CallbackContext& operator=(const CallbackContext&) = delete;

    // Calls the action's handler with the target (nil without one) and the data table. A script
    // error goes to the error handler; the action goes on either way.
    void call(void* action, Node* target) const
    {
        const int handler =
            ScriptHandlerMgr::getInstance()->getObjectHandler(action, ScriptHandlerType::CALLFUNC);
        if (handler == 0)
            return;
        lua_State* L = _stack->getLuaState();
        if (target != nullptr)
            _stack->pushObject(target, "kt.Node");
        else
            lua_pushnil(L);
        int arguments = 1;
        if (_dataRef != LUA_NOREF)
        {
            lua_rawgeti(L, LUA_REGISTRYINDEX, _dataRef);
            ++arguments;
        }
        _stack->executeFunctionByHandler(handler, arguments);
        _stack->clean();
    }

private:
    LuaStack* _stack;
    int _dataRef = LUA_NOREF;
};

int lua_kite_CallFunc_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 1 && argc != 2)
        return raiseCount(L, "kt.CallFunc:create", argc, 1);
    if (!lua_isfunction(L, 2))
    {
        log("kt.CallFunc:create: the callback is not a function");
        return 0;
    }
    // Only a table reaches the handler: other data would be dropped at every run, so it is not
    // kept at all.
    const int dataIndex = argc == 2 && lua_istable(L, 3) ? 3 : 0;
    auto context =
        std::make_shared<const CallbackContext>(LuaEngine::getInstance()->getLuaStack(), dataIndex);
    LuaCallFunc* action = LuaCallFunc::create();
    action->initWithFunction([context](void* self, Node* target) { context->call(self, target); });
    ScriptHandlerMgr::getInstance()->registerScriptHandler(action, toluafix_ref_function(L, 2, 0),
                                                           ScriptHandlerType::CALLFUNC);
    object_to_luaval(L, "kt.CallFunc", static_cast<CallFunc*>(action));
    return 1;
}

int lua_kite_Scheduler_scheduleScriptFunc(lua_State* L)
{
    auto* scheduler = checkManualSelf<Scheduler>(L, "kt.Scheduler", "scheduleScriptFunc");
    const int argc = argumentCount(L);
    if (argc != 3)
        return raiseCount(L, "kt.Scheduler:scheduleScriptFunc", argc, 3);
    if (!lua_isfunction(L, 2))
    {
        log("kt.Scheduler:scheduleScriptFunc: the timer is not a function");
        return 0;
    }
    const auto interval = static_cast<float>(tolua_tonumber(L, 3, 0));
    const bool paused = tolua_toboolean(L, 4, 0) != 0;
    const int handler = toluafix_ref_function(L, 2, 0);
    lua_pushnumber(L,
                   scheduler->scheduleScriptFunc(static_cast<uint32_t>(handler), interval, paused));
    return 1;
}

int lua_kite_Scheduler_unscheduleScriptEntry(lua_State* L)
{
    auto* scheduler = checkManualSelf<Scheduler>(L, "kt.Scheduler", "unscheduleScriptEntry");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "kt.Scheduler:unscheduleScriptEntry", argc, 1);
    unsigned int entry = 0;
    if (luaval_to_uint32(L, 2, &entry, "kt.Scheduler:unscheduleScriptEntry"))
        scheduler->unscheduleScriptEntry(entry);
    return 0;
}

const luaL_Reg kSchedulerMethods[] = {
    {"scheduleScriptFunc", lua_kite_Scheduler_scheduleScriptFunc},
    {"unscheduleScriptEntry", lua_kite_Scheduler_unscheduleScriptEntry},
    {nullptr, nullptr},
};

const luaL_Reg kCallFuncMethods[] = {
    {"create", lua_kite_CallFunc_create},
    {nullptr, nullptr},
};

} // namespace

void addSchedulerManualMethods(lua_State* L)
{
    addMethods(L, "kt.Scheduler", kSchedulerMethods);
}

void addCallFuncManualMethods(lua_State* L)
{
    addMethods(L, "kt.CallFunc", kCallFuncMethods);
}

} // namespace kite::luabinding
