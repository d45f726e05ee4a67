#pragma once

#include "kite/runtime/SteadySeconds.h"

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace kite {

// Ends a surface's frames: hands each to the rasterizer and shows it (a window's swap, headless the
// wait for its pixels) either at once or later (by default just before the next GL call),
// whichever gives the shorter frames.
//
// A software rasterizer draws a frame on threads of its own after the frame is handed over, and
// showing it waits for them. Left for the next GL call, that wait overlaps the next frame's work up
// to its first GL call (update, physics, visit, the filling of the batches). Whether that pays
// depends on more than which side is slower: the overlapping main thread shares the cores with the
// raster threads, and some frames lose more to that than the overlap gives. So the presenter
// measures rather than guesses. It times the frames (from one hand-over to the next) in each way,
// keeps to the faster, and now and then times a few frames the other way, since a game's frames
// change as it plays. Either way GL sees the same calls in the same order.
class FramePresenter
{
public:
    // Seconds on a steady clock; tests give a fake one.
    using Clock = std::function<double()>;

    // Frames timed in each way before the two are compared.
    static constexpr std::size_t kTimedFrames = 16;
    // A try of the other way ends early when this many of its frames all took longer than the
    // kept way's typical frame: a way far slower is not worth timing to the end.
    static constexpr std::size_t kFramesToGiveUpATry = 4;
    // Frames shown the faster way before the other is timed again.
    static constexpr int kFramesBeforeRetrying = 240;

    // `show` shows the last frame handed over, waiting for it. A frame not shown at once is left
    // for the next GL call, and the surface that owns the presenter settles what it left with the
    // GL door before it goes (GLDispatch::runPendingNow).
    explicit FramePresenter(std::function<void()> show, Clock clock = &steadySeconds);
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // From now on a frame not shown at once is handed to `leave`, which must not wait for it,
    // instead of being left for the next GL call.
    void leaveFramesBy(std::function<void()> leave) { _leave = std::move(leave); }

    // Ends the frame drawn since the last call.
    void present();
    // Whether the frame handed over last was left to be shown later (rather than shown at once):
    // at the next GL call, unless leaveFramesBy gave another way.
    bool leftForNextCall() const { return _showAtNextCall; }

private:
    static void showLeftFrame(void* presenter);

    // Notes how long the frame that just ended took, shown the current way, and picks the way for
    // the next one.
    void timeFrame(double seconds);
    // Keeps the way just tried if it was the faster, or goes back to the one kept before.
    void endTry(bool triedWayFaster);
    void switchWay();
    double typicalTimedFrame() const;
    bool everyTimedFrameSlowerThanKept() const;

    std::function<void()> _show;
    Clock _clock;
    std::function<void()> _leave;
    bool _showAtNextCall = true;
    // Whether the frames being timed are the other way's, to be compared with `_keptWayFrame`,
    // the typical frame of the way kept until the try.
    bool _trying = false;
    // Frames shown the current way since it was chosen or tried, and how many it keeps before the
    // other is tried: few at the start, so that both ways are timed within the first frames.
    int _framesThisWay = 0;
    int _framesBeforeTrying = static_cast<int>(kTimedFrames);
    double _keptWayFrame = 0.0;
    double _lastPresentAt = -1.0;
    // The current way's latest frame times, oldest overwritten first.
    std::array<double, kTimedFrames> _timedFrames{};
    std::size_t _timedCount = 0;
};

} // namespace kite
