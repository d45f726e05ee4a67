#pragma once

#include "kite/events/Acceleration.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventAcceleration.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"
#include "tests/3d/ModelFixtures.h"
#include "tests/scripting/LuaChunkRunner.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/ViewTouches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::test {

// The real Lua engine installed as the program's script engine, and a Director driven by
// manual-step frames. Scripts record what their handlers see with `note(...)`, which appends
// its arguments, joined by blanks, to the global list "notes".
class ManualBindingTest : public DirectorFixture, protected LuaChunkRunner
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        engine = LuaEngine::getInstance();
        ScriptEngineManager::getInstance()->setScriptEngine(engine);
        L = engine->getLuaStack()->getLuaState();
        run(R"(
            notes = {}
            function note(...)
                local parts = {}
                for i = 1, select('#', ...) do parts[#parts + 1] = tostring(select(i, ...)) end
                notes[#notes + 1] = table.concat(parts, ' ')
            end
            dispatcher = kt.Director:getInstance():getEventDispatcher()
            -- The methods a class table holds, sorted and joined by sep, leaving out the
            -- binding's own entries ('.' names, metamethods) and the constructor 'new'.
            function methodNamesOf(class, sep)
                local names = {}
                for k, v in pairs(class) do
                    if type(v) == 'function' and k ~= 'new' and k:sub(1, 1) ~= '.' and k:sub(1, 2) ~= '__' then
                        names[#names + 1] = k
                    end
                end
                table.sort(names)
                return table.concat(names, sep or ' ')
            end
        )");
    }

    void TearDown() override
    {
        if (view != nullptr)
        {
            // The shared view outlives the test: its touches and the Director's hold on it go.
            director->getEventDispatcher()->removeAllEventListeners();
            view->cancelAllTouches();
            director->detachOpenGLView();
        }
        // Objects scripts saw die while the engine can still empty their user data.
        DirectorFixture::TearDown();
        ScriptEngineManager::destroyInstance();
        PoolManager::getInstance()->getCurrentPool()->clear();
        luaTypeByTypeidName.clear();
        luaTypeByClassName.clear();
    }

    // The notes taken since the last look, one per line.
    std::string notes()
    {
        const std::string text = eval("return table.concat(notes, '\\n')");
        run("notes = {}");
        return text;
    }

    // The 3D module on the engine, and the folder of the model files the loader tests write under
    // the script global `models` (tests/3d/ModelFixtures.h).
    void useModels()
    {
        register_kite3d_module(L);
        run("models = '" + modelFixture("") + "'");
    }

    // Attaches the shared headless view, so that touches can be injected through it.
    void attachView()
    {
        view = headlessGLView();
        ASSERT_TRUE(view->isOpenGLReady() && view->getEAGLView()->makeCurrent());
        director->setOpenGLView(view);
    }

    // One touch with the platform id at (x, y), in view pixels.
    void touch(Phase phase, intptr_t id, float x = 10, float y = 10) { touches(phase, {id}, x, y); }

    // Several fingers in one event, all at (x, y).
    void touches(Phase phase, const std::vector<intptr_t>& ids, float x, float y)
    {
        injectTouches(view, phase, ids, x, y);
    }

    // An acceleration reading as the device reports it, through the Director's dispatcher.
    void dispatchAcceleration(double x, double y, double z, double timestamp)
    {
        Acceleration reading;
        reading.x = x;
        reading.y = y;
        reading.z = z;
        reading.timestamp = timestamp;
        EventAcceleration event(reading);
        director->getEventDispatcher()->dispatchEvent(&event);
    }

    LuaEngine* engine = nullptr;
    GLViewImpl* view = nullptr;
};

} // namespace kite::test
