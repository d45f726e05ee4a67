/*
 * Drives the registered frame loop, either in real time through runUntilStopped, which waits on
 * the pacer between frames, or by hand through stepFrames, which advances a manual clock. Both go
 * through doCaller, and a loop that unregisters itself during a frame ends the run.
 */
#include "kite/platform/linux/KTDirectorCaller.h"

#include "kite/platform/GLDispatch.h"
#include "kite/platform/GLView.h"
#include "kite/platform/linux/KTEAGLView.h"
#include "kite/runtime/FrameLoop.h"
#include "kite/runtime/FrameClock.h"
#include "kite/runtime/Log.h"

#include <utility>

namespace kite {

namespace {

FrameLoop* firedFrameLoop = nullptr;
KTDirectorCaller* s_sharedCaller = nullptr;
constexpr double kTicksPerSecond = 60.0;
} // namespace

KTDirectorCaller* KTDirectorCaller::sharedDirectorCaller()
{
    if (!s_sharedCaller)
        s_sharedCaller = new KTDirectorCaller();
    return s_sharedCaller;
}

void KTDirectorCaller::destroy()
{
    if (!s_sharedCaller)
        return;
    KTDirectorCaller* caller = s_sharedCaller;
    // Cleared before the delete, which may be delayed, so that a request made meanwhile gets a new
    // driver.
    s_sharedCaller = nullptr;
    caller->stopMainLoop();
    if (caller->_firingDepth > 0)
        caller->_destroyPending = true;
    else
        delete caller;
}

void KTDirectorCaller::startMainLoop()
{
    stopMainLoop();
    _running = true;
    _pacer.restart();
}

void KTDirectorCaller::stopMainLoop()
{
    _running = false;
}

// The product is cut to a whole number: 0.04 s gives 2.4 and so 2 ticks, 0.01 s gives 0.6, cut to
// 0 and raised to 1. The driver runs afterwards even if it was stopped before.
void KTDirectorCaller::setAnimationInterval(double seconds)
{
    stopMainLoop();
    // Whole 60 Hz ticks, at least one: shorter intervals cannot be driven.
    setInterval(static_cast<int>(seconds * kTicksPerSecond));
    startMainLoop();
}

void KTDirectorCaller::setFrameLoop(FrameLoop* loop)
{
    firedFrameLoop = loop;
}

void KTDirectorCaller::doCaller()
{
    FiringScope firing(this);
    if (!firedFrameLoop)
        FrameLoop::ensureStarted();
    FrameLoop* loop = firedFrameLoop;
    if (!loop)
    {
        log("KTDirectorCaller: no frame loop to fire; the driver stops");
        stopMainLoop();
        return;
    }
    if (GLView* view = loop->getOpenGLView())
    {
        if (KTEAGLView* surface = view->getEAGLView())
            surface->makeCurrent();
    }
    loop->mainLoop();
    // The frame may have destroyed this driver; the firing scope keeps the object alive for this
    // check.
    if (!firedFrameLoop)
        stopMainLoop();
}

void KTDirectorCaller::runUntilStopped()
{
    FiringScope firing(this);
    while (_running)
    {
        doCaller();
        // Read again because the frame may have stopped the loop, and then there is no next frame
        // to wait for.
        if (_running)
            waitForNextFrame();
    }
}

double KTDirectorCaller::waitForNextFrame()
{
    // A frame left for the next GL call to show is shown now if the frame has time to spare, so a
    // game that keeps up shows each frame without delay.
    return _pacer.waitForNextFrame(_interval / kTicksPerSecond, &GLDispatch::runPendingNow);
}

void KTDirectorCaller::setClock(FramePacer::Clock clock)
{
    _pacer = FramePacer(std::move(clock));
}

void KTDirectorCaller::stepFrames(int frames, double delta)
{
    FiringScope firing(this);
    FrameClock::setManual(true);
    for (int i = 0; i < frames && firedFrameLoop; ++i)
    {
        // The clock moves first, so the frame fired next sees this delta.
        FrameClock::advance(delta);
        doCaller();
    }
}

} // namespace kite
