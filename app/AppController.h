#pragma once

#include "app/RootViewController.h"
#include "app/RewardedVideoDelegate.h"
#include "kite/platform/linux/KTEAGLView.h"
#include "kite/runtime/Value.h"

#include <memory>

// The application delegate of the player: starts the GL view, the outside services and the
// engine application, and turns the window's life-cycle events into the engine's calls. Steps
// that only mean something on a phone (status bar, notification registration, system-version
// branches) are reported and skipped. The icon badge is a number the shell keeps with the local
// notifications.
class AppController
{
public:
    enum class LaunchResult
    {
        // The launch hook succeeded: frames may run.
        RUNNING,
        // No GL surface could be made (no display for a window, no EGL): nothing was launched.
        NO_VIEW,
        // The launch hook failed; the view and the Director exist but no frame should run.
        LAUNCH_FAILED,
    };

    AppController();
    ~AppController();
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    // The launch sequence, up to and including the application's launch hook. A window when
    // `windowed`, else a headless surface; portrait games get a surface taller than wide.
    LaunchResult didFinishLaunching(bool windowed);

    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void didReceiveLocalNotification();
    // At launch: drops the notifications missed while the game was not running, and takes those
    // that fire: received while active, counted on the icon badge while in the background.
    void watchLocalNotifications();
    void applicationDidReceiveMemoryWarning();
    void applicationWillTerminate();

    // Focus lost: resign active; focus gained: become active; minimised: enter the background;
    // restored: come back to the foreground; close: terminate, then end the Director.
    void handleWindowEvent(kite::KTEAGLViewWindowEvent event);

    // Script entry points (through LuaObjcBridge): shows a rewarded video, and maps a dictionary
    // onto the analytics service's account, charge and item events.
    static kite::Value showAd();
    static kite::Value analyticsAccountInfo(const kite::ValueMap& arguments);
    static kite::Value analyticsChargeSuccess(const kite::ValueMap& arguments);
    static kite::Value analyticsItemUse(const kite::ValueMap& arguments);
    // Registers the shell's methods that scripts may call through LuaObjcBridge, and only those.
    static void registerScriptMethods();

    bool isInBackground() const { return _inBackground; }
    bool isQuitRequested() const { return _quitRequested; }
    const RootViewController& getViewController() const { return _viewController; }

private:
    RootViewController _viewController;
    std::unique_ptr<RewardedVideoDelegate> _rewardedVideoDelegate;
    bool _inBackground = false;
    bool _quitRequested = false;
};
