#include "kite/platform/linux/FramePresenter.h"

#include "kite/platform/GLDispatch.h"

#include <utility>

namespace kite {

FramePresenter::FramePresenter(std::function<void()> show, Clock clock)
    : _show(std::move(show))
    , _clock(std::move(clock))
{
}

void FramePresenter::present()
{
    // Sets the rasterizer's threads to work on the frame now (and settles anything still left).
    gl::Flush();
    if (_showAtNextCall)
    {
        _handedAt = _clock();
        GLDispatch::runBeforeNextCall(&FramePresenter::showLeftFrame, this);
        return;
    }
    const double start = _clock();
    _show();
    _handedAt = _clock();
    _shownAtOnceIn = _handedAt - start;
    GLDispatch::runBeforeNextCall(&FramePresenter::noteNextCall, this);
}

void FramePresenter::showLeftFrame(void* data)
{
    auto* presenter = static_cast<FramePresenter*>(data);
    const double start = presenter->_clock();
    presenter->_show();
    const double waited = presenter->_clock() - start;
    presenter->_showAtNextCall = waited <= start - presenter->_handedAt;
}

void FramePresenter::noteNextCall(void* data)
{
    auto* presenter = static_cast<FramePresenter*>(data);
    presenter->_showAtNextCall =
        presenter->_shownAtOnceIn < presenter->_clock() - presenter->_handedAt;
}

} // namespace kite
