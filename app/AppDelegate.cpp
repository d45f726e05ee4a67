/*
 * Prepares the Lua runtime and runs the start script, then stops and restarts animation and music
 * as the game leaves and regains the foreground. The launch hook installs the script engine,
 * registers the modules, sets the decryption key and sign, and adds the game's own bindings, all
 * before the script runs. The script's status alone decides whether the launch succeeds.
 */
#include "app/AppDelegate.h"

#include "app/AppConfig.h"
#include "app/AppSettings.h"
#include "app/lua_PlatformDelegate.h"
#include "app/lua_community.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/platform/GLView.h"
#include "kite/frame/Director.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"
#include "kite/scripting/lua-bindings/manual/register_audioengine_module.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"
#include "kite/scripting/lua-bindings/manual/register_kiteaudio_module.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "kite/scripting/lua-bindings/manual/register_scenebuilder_module.h"
#include "kite/scripting/lua-bindings/manual/register_spine_module.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"

#include <string>

const char* const AppDelegate::kStartScript = "out/main.luac";

namespace {

// What went wrong with the start script, for the launch's log line.
const char* startScriptFailure(kite::ScriptFileStatus status)
{
    // Null means there is no failure to describe, which the launch hook takes as success. REFUSED
    // would also fall to the default, so the caller has to deal with it first.
    switch (status)
    {
    case kite::ScriptFileStatus::NOT_FOUND:
        return "was not found";
    case kite::ScriptFileStatus::LOAD_FAILED:
        return "failed to load (not Lua, or not deciphered with the script key)";
    case kite::ScriptFileStatus::RUN_FAILED:
        return "raised an error while running";
    default:
        return nullptr;
    }
}

// The game's own key or sign from its configuration, else the build's.
std::string settingOrDefault(const std::string& fromConfig, const char* fromBuild)
{
    // Key and sign are chosen separately: a configuration that gives just a key is used with the
    // build's sign.
    return fromConfig.empty() ? std::string(fromBuild) : fromConfig;
}

} // namespace

AppDelegate::~AppDelegate()
{
    KiteAudio::SimpleAudioEngine::end();
}

void AppDelegate::initGLContextAttrs()
{
    // Takes effect only if called before the view is created, as the launch sequence does.
    kite::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

int AppDelegate::registerLuaModules(lua_State* L)
{
    kite::register_kiteaudio_module(L);
    kite::register_network_module(L);
    kite::register_scenebuilder_module(L);
    kite::register_studio_module(L);
    kite::register_ui_module(L);
    kite::register_extension_module(L);
    kite::register_spine_module(L);
    kite::register_kite3d_module(L);
    kite::register_audioengine_module(L);
    return 1;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // One frame every sixtieth of a second, about 16.7 ms.
    kite::Director::getInstance()->setAnimationInterval(1.0 / 60);

    kite::LuaEngine* engine = kite::LuaEngine::getInstance();
    kite::ScriptEngineManager::getInstance()->setScriptEngine(engine);
    kite::LuaStack* stack = engine->getLuaStack();
    lua_State* L = stack->getLuaState();
    registerLuaModules(L);
    kite::registerExtraLuaModules();

    const AppConfig* config = AppConfig::getInstance();
    const std::string key = settingOrDefault(config->getScriptKey(), AppSettings::scriptKey());
    const std::string sign = settingOrDefault(config->getScriptSign(), AppSettings::scriptSign());
    // Must precede executeScriptFile, since the start script itself may be encrypted. The lengths
    // are passed along, so a null character in a configured key does not cut it short.
    stack->setXXTEAKeyAndSign(key.data(), static_cast<int>(key.length()), sign.data(),
                              static_cast<int>(sign.length()));

    // The script may use these classes from its first line, so they are bound before it runs.
    register_all_PlatformDelegate(L);
    register_all_community(L);

    // What the script returns does not matter: only whether it was found, loaded and ran.
    kite::ScriptFileStatus status = kite::ScriptFileStatus::NOT_FOUND;
    // The status starts as NOT_FOUND, so a call that left it untouched would count as a failed
    // launch.
    engine->executeScriptFile(kStartScript, &status);
    // A start script the reader refused has its line, naming the file and why.
    if (status == kite::ScriptFileStatus::REFUSED)
        return false;
    if (const char* failure = startScriptFailure(status))
    {
        kite::log("AppDelegate: launch failed: the start script %s %s", kStartScript, failure);
        return false;
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    kite::Director* director = kite::Director::getInstance();
    director->stopAnimation();
    KiteAudio::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    // Sent last, so listeners find the animation and the music already stopped.
    director->getEventDispatcher()->dispatchCustomEvent("APP_ENTER_BACKGROUND_EVENT");
}

void AppDelegate::applicationWillEnterForeground()
{
    kite::Director* director = kite::Director::getInstance();
    director->startAnimation();
    KiteAudio::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    // Sent once animation and music are running again, so listeners may rely on both.
    director->getEventDispatcher()->dispatchCustomEvent("APP_ENTER_FOREGROUND_EVENT");
}
