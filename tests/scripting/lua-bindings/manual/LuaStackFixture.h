#pragma once

#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "tests/scripting/LuaChunkRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kite::test {

// Keeps the log lines written while it is registered, without their newline, and only those that
// `keep` takes when it is given. Worker threads log too: `taken()` reads the lines under the lock
// they are written under, and `lines` may be read directly once no thread logs any more. Nothing
// derives from it, so its dispatch never changes while another thread writes.
class LogRecorder final : public LogSink
{
public:
    using Filter = std::function<bool(const std::string& line)>;

    explicit LogRecorder(Filter keep = {})
        : _keep(std::move(keep))
    {
        registerLogSink(this);
    }
    ~LogRecorder() override { unregisterLogSink(this); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    void write(const char* text) override
    {
        std::string line = text;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (_keep && !_keep(line))
            return;
        std::lock_guard<std::mutex> lock(_mutex);
        lines.push_back(line);
    }

    std::vector<std::string> taken() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return lines;
    }

    std::vector<std::string> lines;

private:
    const Filter _keep;
    mutable std::mutex _mutex;
};

// A fresh Lua engine and its stack per test (the module loader reads modules through the
// engine's stack), with helpers to run script text and read globals.
class LuaStackTest : public testing::Test, protected LuaChunkRunner
{
protected:
    void SetUp() override
    {
        engine = LuaEngine::getInstance();
        stack = engine->getLuaStack();
        PoolManager::getInstance()->getCurrentPool()->clear();
        L = stack->getLuaState();
    }
    void TearDown() override
    {
        delete engine;
        PoolManager::getInstance()->getCurrentPool()->clear();
        luaTypeByTypeidName.clear();
        luaTypeByClassName.clear();
    }

    std::string globalString(const char* name)
    {
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        std::string result = text != nullptr ? text : "(not a string)";
        lua_pop(L, 1);
        return result;
    }

    bool globalIsNil(const char* name)
    {
        lua_getglobal(L, name);
        const bool isNil = lua_isnil(L, -1);
        lua_pop(L, 1);
        return isNil;
    }

    // Stores the global function under a new handler id.
    int handlerFor(const char* functionName)
    {
        lua_getglobal(L, functionName);
        const int id = toluafix_ref_function(L, -1, 0);
        lua_pop(L, 1);
        return id;
    }

    LuaEngine* engine = nullptr;
    LuaStack* stack = nullptr;
};

} // namespace kite::test
