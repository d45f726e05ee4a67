#pragma once

#include "kite/platform/linux/FramePacer.h"

namespace kite {

class FrameLoop;

// The frame driver: fires the Director's main loop every `interval` ticks of 60 Hz on a steady
// clock, on the thread that runs it. Tests and headless tools step frames by hand instead.
class KTDirectorCaller
{
public:
    static KTDirectorCaller* sharedDirectorCaller();
    // Stops and forgets the shared driver. Called from inside a frame (the GL view's end when the
    // Director is purged), it is deleted once that frame's entry point returns.
    static void destroy();
    // The frame loop the driver fires: the Director names itself when it starts and clears itself
    // when it goes. A firing with none starts the frame layer first (FrameLoop::ensureStarted).
    static void setFrameLoop(FrameLoop* loop);

    void startMainLoop();
    void stopMainLoop();
    void setAnimationInterval(double seconds);
    int interval() const { return _interval; }
    void setInterval(int interval) { _interval = interval < 1 ? 1 : interval; }
    bool isRunning() const { return _running; }

    // One firing: makes the GL view's context current when there is a view, then runs the
    // Director's main loop. Stops the driver once the Director has been purged.
    void doCaller();

    // Fires on the steady clock until the loop is stopped (or the Director purged).
    void runUntilStopped();
    // After a real-time frame: sleeps until the next frame's deadline, `interval` ticks after this
    // frame's start; returns the seconds slept.
    double waitForNextFrame();
    // The clock real-time frames are paced by (tests give a fake one); restarts the pacing.
    void setClock(FramePacer::Clock clock);

    // Runs exactly `frames` firings with a fixed delta of `delta` seconds, ignoring the clock.
    void stepFrames(int frames, double delta);

private:
    // Held by each entry point that fires frames; the outermost one deletes a driver destroyed meanwhile.
    class FiringScope
    {
    public:
        explicit FiringScope(KTDirectorCaller* caller)
            : _caller(caller)
        {
            ++caller->_firingDepth;
        }
        ~FiringScope()
        {
            if (--_caller->_firingDepth == 0 && _caller->_destroyPending)
                delete _caller;
        }

    private:
        KTDirectorCaller* _caller;
    };

    int _firingDepth = 0;
    bool _destroyPending = false;
    int _interval = 1;
    bool _running = false;
    FramePacer _pacer;
};

} // namespace kite
