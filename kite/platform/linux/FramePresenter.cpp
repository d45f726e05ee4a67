#include "kite/platform/linux/FramePresenter.h"

#include "kite/platform/GLDispatch.h"

#include <algorithm>
#include <utility>

namespace kite {

FramePresenter::FramePresenter(std::function<void()> show, Clock clock)
    : _show(std::move(show))
    , _clock(std::move(clock))
    , _leave([this] { GLDispatch::runBeforeNextCall(&FramePresenter::showLeftFrame, this); })
{
}

void FramePresenter::present()
{
    // A frame runs from one hand-over to the next, so it holds the showing of the frame before it
    // whichever way that was shown.
    const double now = _clock();
    if (_lastPresentAt >= 0.0)
        timeFrame(now - _lastPresentAt);
    _lastPresentAt = now;
    // Sets the rasterizer's threads to work on the frame now (and settles anything still left).
    gl::Flush();
    if (_showAtNextCall)
        _leave();
    else
        _show();
}

void FramePresenter::showLeftFrame(void* presenter)
{
    static_cast<FramePresenter*>(presenter)->_show();
}

void FramePresenter::timeFrame(double seconds)
{
    _timedFrames[_timedCount % kTimedFrames] = seconds;
    ++_timedCount;
    ++_framesThisWay;
    if (_trying)
    {
        const bool givenUp = _timedCount == kFramesToGiveUpATry && everyTimedFrameSlowerThanKept();
        if (givenUp || _timedCount == kTimedFrames)
            endTry(!givenUp && typicalTimedFrame() < _keptWayFrame);
        return;
    }
    if (_timedCount < kTimedFrames || _framesThisWay < _framesBeforeTrying)
        return;
    _keptWayFrame = typicalTimedFrame();
    _trying = true;
    switchWay();
}

void FramePresenter::endTry(bool triedWayFaster)
{
    _trying = false;
    _framesThisWay = 0;
    _framesBeforeTrying = kFramesBeforeRetrying;
    if (!triedWayFaster)
        switchWay();
}

void FramePresenter::switchWay()
{
    _showAtNextCall = !_showAtNextCall;
    _timedCount = 0;
    _framesThisWay = 0;
}

bool FramePresenter::everyTimedFrameSlowerThanKept() const
{
    const auto timed = _timedFrames.begin() + static_cast<std::ptrdiff_t>(_timedCount);
    return std::all_of(_timedFrames.begin(), timed,
                       [this](double frame) { return frame > _keptWayFrame; });
}

double FramePresenter::typicalTimedFrame() const
{
    // The mean, so that the occasional long frame a way brings counts against it; but without the
    // frames more than twice the median, since one that loads a scene or waits on the system says
    // nothing about the way it was shown.
    std::array<double, kTimedFrames> frames = _timedFrames;
    auto middle = frames.begin() + kTimedFrames / 2;
    std::nth_element(frames.begin(), middle, frames.end());
    const double bound = 2 * *middle;
    double sum = 0.0;
    int counted = 0;
    for (double frame : frames)
    {
        if (frame <= bound)
        {
            sum += frame;
            ++counted;
        }
    }
    return sum / counted;
}

} // namespace kite
