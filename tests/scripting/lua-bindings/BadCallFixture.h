#pragma once

#include "kite/scene/Scene.h"
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kite::test {

// Whether a log line is the engine's own, leaving out the two-line notice of the object
// conversion ("Invalid Native Object"), which every nil object argument documents.
inline bool isEngineLogLine(const std::string& line)
{
    return line.rfind("lua: ERROR: File ", 0) != 0 && line.rfind("Invalid Native Object", 0) != 0;
}

// Whether a refused call's error must start with the calling line's position, as its class
// words its errors. Hand-written rows leave it unchecked: tolua++'s own checks add the position
// whatever the module's wording.
enum class ErrorPosition
{
    Unchecked,
    Absent,
    Present,
};

// One call and what it must give: the exact Lua error, or (error null) a normal return with at
// most one distinct engine log line. The label names the case in a failure; the call is shown
// anyway.
struct BadCall
{
    const char* call;
    const char* error;
    const char* label = "";
    // Every argument is one the call takes: the engine operation may log what it made of them
    // (an object not ready for it), so only the outcome is checked.
    bool valid = false;
    ErrorPosition position = ErrorPosition::Unchecked;
};

// The real Lua engine, a Director with the headless view and a running scene, and a frame drawn
// after every call, so that a call that leaves the engine in a broken state fails on the spot.
// Scripts name their objects with `sample('<Lua type>')`, which makes a fresh object of that
// type from the table `samples`, and gives nil for a type without a script class.
class BadCallTest : public ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        director->runWithScene(Scene::create());
        stepFrames(1);
        run(R"(
            samples = {}
            -- An object that `new` made, without init, kept until the test ends (a class without
            -- a reference count in scripts lives for the row only).
            unreadyKept = {}
            function unready(luaType)
                local object = debug.getregistry()[luaType]:new()
                if object.retain then
                    object:retain()
                    unreadyKept[#unreadyKept + 1] = object
                end
                return object
            end
            -- A row's call that hands the script a reference gives it back, as a script must.
            function releaseHanded(object)
                if object then object:release() end
            end
            function sample(luaType)
                local make = samples[luaType]
                if make then return make() end
                if debug.getregistry()[luaType] ~= nil then error('no sample of ' .. luaType) end
                return nil
            end
        )");
    }

    void TearDown() override
    {
        run("for _, object in ipairs(unreadyKept) do object:release() end");
        ManualBindingTest::TearDown();
    }

    // Errors raised through tolua++ carry the calling chunk's position, which names the test's
    // own wrapper: the text after it is what the binding wrote.
    static std::string withoutPosition(const std::string& error)
    {
        const std::string marker = "\"]:1: ";
        const size_t found =
            error.rfind("[string \"", 0) == 0 ? error.find(marker) : std::string::npos;
        return found == std::string::npos ? error : error.substr(found + marker.size());
    }

    // Runs each call, checks its outcome, then frees what it made and draws a frame.
    void expectRefused(const std::vector<BadCall>& calls)
    {
        for (const BadCall& bad : calls)
        {
            LogRecorder log(isEngineLogLine);
            const std::string raised = errorOf(bad.call);
            const std::string error = withoutPosition(raised);
            if (bad.error != nullptr)
            {
                EXPECT_EQ(error, bad.error) << bad.label << ": " << bad.call;
                if (bad.position == ErrorPosition::Present)
                    EXPECT_NE(raised, error) << bad.label << ": no position in " << raised;
                if (bad.position == ErrorPosition::Absent)
                    EXPECT_EQ(raised, error) << bad.label << ": a position in " << raised;
            }
            else if (bad.valid)
            {
                EXPECT_EQ(error, "(no error)") << bad.label << ": " << bad.call;
            }
            else
            {
                EXPECT_EQ(error, "(no error)") << bad.label << ": " << bad.call;
                // One refusal may be logged once per argument it concerns (a widget given two
                // missing images): the same line counts once.
                // A call may have started work on a thread that is still logging.
                const std::vector<std::string> lines = log.taken();
                const std::set<std::string> distinct(lines.begin(), lines.end());
                EXPECT_LE(distinct.size(), 1u) << bad.label << ": " << bad.call << "\n"
                                               << testing::PrintToString(lines);
            }
            PoolManager::getInstance()->getCurrentPool()->clear();
            stepFrames(1);
            // A script may detach the view (nil is a valid view): later rows draw with it again.
            if (director->getOpenGLView() == nullptr)
                director->setOpenGLView(view);
        }
    }
};

} // namespace kite::test
