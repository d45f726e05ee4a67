#include "kite/frame/DisplayLinkDirector.h"

#include "kite/platform/linux/Application.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/Log.h"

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
    else if (!_invalid)
    {
        drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

} // namespace kite
