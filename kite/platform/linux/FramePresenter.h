#pragma once

#include "kite/runtime/SteadySeconds.h"

#include <functional>

namespace kite {

// Ends a surface's frames: hands each to the rasterizer and shows it (a window's swap, headless the
// wait for its pixels) either at once or just before the next GL call, whichever costs less.
//
// A software rasterizer draws a frame on threads of its own after the frame is handed over, and
// showing it waits for them. Left for the next GL call, that wait overlaps the next frame's work up
// to its first GL call (update, physics, visit). That pays while the main thread is the slower
// side. While the rasterizer is, the main thread has little to overlap and takes the rasterizer's
// cores from it, so showing at once is faster. Each frame's timings choose for the next one:
// - left for the next call, it goes on so while the wait there stays within the work it
//   overlapped;
// - shown at once, it goes back to the next call once showing took less than the work that
//   followed up to the next GL call.
// Either way GL sees the same calls in the same order.
class FramePresenter
{
public:
    // Seconds on a steady clock; tests give a fake one.
    using Clock = std::function<double()>;

    // `show` shows the last frame handed over, waiting for it.
    // The surface that owns it settles what it left with the GL door before it goes
    // (GLDispatch::runPendingNow).
    explicit FramePresenter(std::function<void()> show, Clock clock = &steadySeconds);
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Ends the frame drawn since the last call.
    void present();
    // Whether the next frame will be shown at its next GL call (rather than at once).
    bool showsAtNextCall() const { return _showAtNextCall; }

private:
    static void showLeftFrame(void* presenter);
    static void noteNextCall(void* presenter);

    std::function<void()> _show;
    Clock _clock;
    bool _showAtNextCall = true;
    // When the last frame was handed over (or shown at once), and how long showing it at once took.
    double _handedAt = 0.0;
    double _shownAtOnceIn = 0.0;
};

} // namespace kite
