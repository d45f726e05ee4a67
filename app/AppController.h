#pragma once

#include "app/RootViewController.h"
#include "app/RewardedVideoDelegate.h"
#include "kite/platform/linux/KTEAGLView.h"

#include <memory>

// The application delegate of the player: starts the GL view, the outside services and the
// engine application, and turns the window's life-cycle events into the engine's calls. Steps
// that only mean something on a phone (status bar, icon badge, notification registration,
// system-version branches) are reported and skipped.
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
    void applicationDidReceiveMemoryWarning();
    void applicationWillTerminate();

    // Focus lost: resign active; focus gained: become active; minimised: enter the background;
    // restored: come back to the foreground; close: terminate, then end the Director.
    void handleWindowEvent(kite::KTEAGLViewWindowEvent event);

    bool isInBackground() const { return _inBackground; }
    bool isQuitRequested() const { return _quitRequested; }
    const RootViewController& getViewController() const { return _viewController; }

private:
    RootViewController _viewController;
    std::unique_ptr<RewardedVideoDelegate> _rewardedVideoDelegate;
    bool _inBackground = false;
    bool _quitRequested = false;
};
