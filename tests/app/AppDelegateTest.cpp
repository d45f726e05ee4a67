/*
 * Drives the application through launch, background and foreground with a real Lua engine and real
 * music, and compares what script and C++ listeners notice. The launch comes first, because it
 * runs the start script that defines the handler functions and the table "heard". The helpers then
 * connect those functions to the event dispatcher and read the table back as text. A second test
 * launches without a start script and checks what is set up all the same.
 */
#include "tests/app/AppDelegateFixture.h"

#include "kite/audio/SimpleAudioEngine.h"
#include "tests/audio/AudioFixtures.h"

#include "kite/frame/DisplayLinkDirector.h"
#include "kite/events/EventCustom.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "tests/scripting/lua-bindings/manual/LuaTestClasses.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <vector>

namespace {

using kite::LuaEngine;
using kite::ScriptHandlerType;

// Called from Lua with the event at stack index 1. It pushes one string and returns 1, the number
// of results; an argument that gives no event yields "(no event)" instead of a crash.
int eventName(lua_State* L)
{
    auto* event = static_cast<kite::EventCustom*>(tolua_tousertype(L, 1, nullptr));
    lua_pushstring(L, event != nullptr ? event->getEventName().c_str() : "(no event)");
    return 1;
}

// The least of the class kt.EventCustom that the event bindings will register: getEventName.
void registerEventCustomClass(lua_State* L)
{
    kite::test::registerTestClasses(L, {{"EventCustom", "", {{"getEventName", eventName}}}});
}

class AppBackgroundTest : public kite::test::AppDelegateTest
{
protected:
    // What the custom-listener binding does for a script: a listener whose callback hands the
    // event to the Lua engine, and the script function registered on it as its handler.
    void listenFromScript(const std::string& eventName, const char* functionName)
    {
        // The callback needs the listener's pointer, which exists only once create has returned.
        // Callback and function therefore share this slot, filled by the assignment below. It
        // holds a raw pointer and so does not keep the listener alive.
        auto self = std::make_shared<kite::EventListenerCustom*>(nullptr);
        *self = kite::EventListenerCustom::create(eventName, [self](kite::EventCustom* event) {
            // The listener passed here is the same pointer the handler is registered under below,
            // which ties the event to its script function.
            kite::BasicScriptData data{*self, event};
            LuaEngine::getInstance()->handleEvent(ScriptHandlerType::EVENT_CUSTOM, &data);
        });
        lua_State* L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
        lua_getglobal(L, functionName);
        const int handlerId = kite::toluafix_ref_function(L, -1, 0);
        // The reference keeps the function reachable, so the stack copy can go; leaving it would
        // grow the Lua stack with every call.
        lua_pop(L, 1);
        // An id of 0 means no function was found under that name. The assertion leaves just this
        // helper, not the calling test.
        ASSERT_NE(handlerId, 0) << functionName;
        kite::ScriptHandlerMgr::getInstance()->registerScriptHandler(
            *self, handlerId, ScriptHandlerType::EVENT_CUSTOM);
        kite::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            *self, 1);
    }

    // Joins the names inside Lua and fetches the result through a global. Nothing heard gives an
    // empty string; "(none)" means the global holds no text at all. The text is copied before the
    // pop, as Lua guarantees the pointer only while the value is on the stack.
    std::string heard()
    {
        LuaEngine::getInstance()->executeString("heardText = table.concat(heard, ',')");
        lua_State* L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
        lua_getglobal(L, "heardText");
        const std::string text = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "(none)";
        lua_pop(L, 1);
        return text;
    }

    // The cast is unchecked and relies on the shared Director being a DisplayLinkDirector.
    bool animating() const
    {
        return static_cast<kite::DisplayLinkDirector*>(kite::Director::getInstance())
            ->isAnimating();
    }
};

TEST_F(AppBackgroundTest, TheBackgroundHooksReachScriptListenersAfterTheMusic)
{
    // onBackground and onForeground must be globals, because listenFromScript finds them by name
    // with lua_getglobal; "note" is reached through them and may stay local.
    writeStartScript(R"(
        heard = {}
        function __G__TRACKBACK__(message) release_print("LUA ERROR: " .. tostring(message)) end
        local function note(event)
            heard[#heard + 1] = event:getEventName()
            release_print("heard " .. event:getEventName())
        end
        function onBackground(event) note(event) end
        function onForeground(event) note(event) end
    )");
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    // Without this class the script's event:getEventName() would have no method to call, and
    // nothing would be added to "heard".
    registerEventCustomClass(LuaEngine::getInstance()->getLuaStack()->getLuaState());
    // The dispatcher starts delivering once the Director has a view; this test needs none.
    kite::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    listenFromScript("APP_ENTER_BACKGROUND_EVENT", "onBackground");
    listenFromScript("APP_ENTER_FOREGROUND_EVENT", "onForeground");

    // C++ listeners see the music already paused, and already playing again.
    std::vector<bool> musicWhenHeard;
    // Both listeners append to one vector, so its order is the order of delivery: false from the
    // background event, then true from the foreground event.
    for (const char* name : {"APP_ENTER_BACKGROUND_EVENT", "APP_ENTER_FOREGROUND_EVENT"})
        kite::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [&](kite::EventCustom*) {
                musicWhenHeard.push_back(
                    KiteAudio::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
            });
    // The tone lasts one second and loops, so a false reading means that the music was paused, not
    // that it had ended.
    const std::string music = kite::test::oggTone("delegate-music.ogg", 1.0);
    KiteAudio::SimpleAudioEngine::getInstance()->playBackgroundMusic(music.c_str(), true);

    application->applicationDidEnterBackground();
    EXPECT_FALSE(animating());
    EXPECT_EQ(heard(), "APP_ENTER_BACKGROUND_EVENT");
    application->applicationWillEnterForeground();
    EXPECT_TRUE(animating());
    EXPECT_EQ(heard(), "APP_ENTER_BACKGROUND_EVENT,APP_ENTER_FOREGROUND_EVENT");
    EXPECT_EQ(musicWhenHeard, (std::vector<bool>{false, true}));
}

TEST_F(AppBackgroundTest, TheLaunchInstallsTheLuaEngineAndReportsTheStartScript)
{
    kite::test::LogCapture log;
    // No start script was written, so the launch fails; the engine and the interval of 1/60 second
    // checked below are in place nevertheless.
    EXPECT_FALSE(application->applicationDidFinishLaunching());
    EXPECT_TRUE(
        log.contains("AppDelegate: launch failed: the start script out/main.luac was not found"))
        << log.text();
    EXPECT_EQ(kite::ScriptEngineManager::getInstalledEngine(), LuaEngine::getInstance());
    EXPECT_DOUBLE_EQ(kite::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
}

} // namespace
