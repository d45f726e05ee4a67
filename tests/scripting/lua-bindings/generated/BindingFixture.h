#pragma once

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/scripting/LuaChunkRunner.h"
#include "tests/scripting/ObjectForwardingEngine.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kite::test {

// A Director and a Lua stack with the generated classes registered, per test.
class BindingTest : public DirectorFixture, protected LuaChunkRunner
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

    // The engine object behind a script global.
    template <class T>
    T* native(const char* global)
    {
        lua_getglobal(L, global);
        auto* object = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_settop(L, 0);
        return object;
    }

    LuaStack* stack = nullptr;
};

} // namespace kite::test
