#include "kite/frame/DisplayLinkDirector.h"

#include "kite/platform/linux/Application.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

namespace kite {

void DisplayLinkDirector::startAnimation()
{
    _lastUpdate = FrameClock::now();
    _invalid = false;
    if (Application* application = Application::getInstance())
        application->setAnimationInterval(_animationInterval);
    else
        log("Director::startAnimation: no Application; frames are driven by hand");
    setNextDeltaTimeZero(true);
}

void DisplayLinkDirector::stopAnimation()
{
    _invalid = true;
}

void DisplayLinkDirector::setAnimationInterval(double interval)
{
    _animationInterval = interval;
    publishFrameTime();
    if (!_invalid)
    {
        stopAnimation();
        startAnimation();
    }
}

void DisplayLinkDirector::mainLoop()
{
    if (_purgeDirectorInNextLoop)
    {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
    }
    else if (_restartDirectorInNextLoop)
    {
        _restartDirectorInNextLoop = false;
        restartDirector();
    }
    else
    {
        // Stopped, nothing is drawn or updated, but work handed to the main thread still runs:
        // the console's "director start" is such work.
        if (!_invalid)
            drawScene();
        else
            getScheduler()->runQueuedFunctions();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

} // namespace kite
