#pragma once

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::test {

// Tells the Lua stack when a pushed object dies, as the Lua engine does.
class ObjectForwardingEngine : public ScriptEngineProtocol
{
public:
    explicit ObjectForwardingEngine(LuaStack* stack) : _stack(stack) {}
    ScriptType getScriptType() const override { return ScriptType::LUA; }
    void removeScriptObjectByObject(Ref* object) override { _stack->removeScriptObjectByObject(object); }
    void removeScriptHandler(int handlerId) override { _stack->removeScriptHandler(handlerId); }
    int sendEvent(ScriptEngineEvent*) override { return 0; }
    void setCalledFromScript(bool) override {}
    bool isCalledFromScript() const override { return false; }

private:
    LuaStack* _stack;
};

// A Director and a Lua stack with the generated classes registered, per test.
class BindingTest : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        stack = LuaStack::create();
        stack->retain();
        L = stack->getLuaState();
        ScriptEngineManager::getInstance()->setScriptEngine(new ObjectForwardingEngine(stack));
    }

    void TearDown() override
    {
        // Objects scripts saw die while the stack can still empty their user data.
        DirectorFixture::TearDown();
        ScriptEngineManager::destroyInstance();
        stack->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
        luaTypeByTypeidName.clear();
        luaTypeByClassName.clear();
    }

    // Runs the chunk; fails the test on an error.
    void run(const std::string& code)
    {
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        lua_settop(L, 0);
    }

    // Runs the chunk and returns its one result as text ("nil" for nil, "true"/"false").
    std::string eval(const std::string& code)
    {
        const std::string chunk = "local r = (function() " + code + " end)() return tostring(r)";
        if (luaL_dostring(L, chunk.c_str()) != 0)
        {
            ADD_FAILURE() << code << ": " << lua_tostring(L, -1);
            lua_settop(L, 0);
            return {};
        }
        std::string result = lua_tostring(L, -1);
        lua_settop(L, 0);
        return result;
    }

    // The message of the error the statements raise, taken through pcall; "(no error)" when none.
    std::string errorOf(const std::string& statements)
    {
        const std::string chunk =
            "local ok, message = pcall(function() " + statements + " end) "
            "if ok then return '(no error)' end return message";
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
        const char* text = lua_tostring(L, -1);
        std::string result = text != nullptr ? text : "(not a string)";
        lua_settop(L, 0);
        return result;
    }

    LuaStack* stack = nullptr;
    lua_State* L = nullptr;
};

} // namespace kite::test
