#pragma once

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::test {

// Runs script text in a fixture's Lua state and reads back what it gives. The fixture sets L in
// its SetUp; every helper leaves the stack empty.
class LuaChunkRunner
{
protected:
    // Runs the chunk; fails the test on a load or run error.
    void run(const std::string& code)
    {
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        lua_settop(L, 0);
    }

    // Runs the chunk and returns its one result as text ("nil" for nil or none, "true"/"false").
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
        const std::string chunk = "local ok, message = pcall(function() " + statements
                                  + " end) if ok then return '(no error)' end return message";
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
        const char* text = lua_tostring(L, -1);
        std::string result = text != nullptr ? text : "(not a string)";
        lua_settop(L, 0);
        return result;
    }

    // Where the text after the calling line's position ("chunk:1: ") starts; npos without one.
    static size_t afterPosition(const std::string& error)
    {
        const size_t end = error.find("]:1: ");
        return end == std::string::npos ? end : end + 5;
    }

    // The message of the error the statements raise, for a module whose errors start with the
    // calling line's position: the text after it.
    std::string errorAfterPosition(const std::string& statements)
    {
        const std::string error = errorOf(statements);
        const size_t start = afterPosition(error);
        return start == std::string::npos ? error : error.substr(start);
    }

    // The error the statements raise, with the chunk's position in front taken off and line ends
    // shown as "\n", so that trailing blanks and new lines are compared too.
    std::string shownError(const std::string& statements)
    {
        std::string error = errorOf(statements);
        const std::string marker = "\"]:1: ";
        if (error.rfind("[string \"", 0) == 0 && error.find(marker) != std::string::npos)
            error = error.substr(error.find(marker) + marker.size());
        std::string shown;
        for (char c : error)
            shown += c == '\n' ? std::string("\\n") : std::string(1, c);
        return shown;
    }

    // Statements and the exact message of the error they must raise.
    struct ErrorCase
    {
        const char* statements;
        const char* message;
    };

    // Runs each case's statements and checks the message they raise.
    void expectErrors(const std::vector<ErrorCase>& cases)
    {
        for (const ErrorCase& tested : cases)
            EXPECT_EQ(errorOf(tested.statements), tested.message) << tested.statements;
    }

    // The same, the messages compared as shownError gives them.
    void expectShownErrors(const std::vector<ErrorCase>& cases)
    {
        for (const ErrorCase& tested : cases)
            EXPECT_EQ(shownError(tested.statements), tested.message) << tested.statements;
    }

    // The same, the messages compared after the calling line's position.
    void expectErrorsAfterPosition(const std::vector<ErrorCase>& cases)
    {
        for (const ErrorCase& tested : cases)
            EXPECT_EQ(errorAfterPosition(tested.statements), tested.message) << tested.statements;
    }

    // The same for errors that must name the calling line: a message without the position fails.
    void expectErrorsWithPosition(const std::vector<ErrorCase>& cases)
    {
        for (const ErrorCase& tested : cases)
        {
            const std::string error = errorOf(tested.statements);
            const size_t start = afterPosition(error);
            if (start == std::string::npos)
                ADD_FAILURE() << tested.statements << ": no position in \"" << error << '"';
            else
                EXPECT_EQ(error.substr(start), tested.message) << tested.statements;
        }
    }

    // A chunk and the text of the one result it returns, as eval gives it.
    struct ResultCase
    {
        const char* code;
        const char* result;
    };

    void expectResults(const std::vector<ResultCase>& cases)
    {
        for (const ResultCase& tested : cases)
            EXPECT_EQ(eval(tested.code), tested.result) << tested.code;
    }

    // The engine object behind a script global; null when it holds none.
    template <class T>
    T* native(const char* global)
    {
        lua_getglobal(L, global);
        auto* object = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_settop(L, 0);
        return object;
    }

    lua_State* L = nullptr;
};

} // namespace kite::test
