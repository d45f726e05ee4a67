#pragma once

#include "kite/platform/linux/Application.h"

struct lua_State;

// The game's application: its launch hook turns the engine into a script runtime and runs the
// start script "out/main.luac"; its background hooks stop and restart the frame loop and the
// music and tell the scripts through the custom events "APP_ENTER_BACKGROUND_EVENT" and
// "APP_ENTER_FOREGROUND_EVENT".
class AppDelegate : public kite::Application
{
public:
    static const char* const kStartScript;

    AppDelegate() = default;
    // Ends the simple audio engine.
    ~AppDelegate() override;

    // 8-bit RGBA colour, 24-bit depth, 8-bit stencil.
    void initGLContextAttrs() override;
    // True only when the start script was found, loaded and ran without error; otherwise logs
    // which of the three failed and returns false.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Registers the engine's optional script modules; returns 1.
    int registerLuaModules(lua_State* L);
};
