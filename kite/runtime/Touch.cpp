/*
 * Tracks a finger's start, previous and current points in view coordinates. The GL getters convert
 * through the current frame loop on each call, so their results follow its present state.
 */
#include "kite/runtime/Touch.h"

#include "kite/runtime/FrameLoop.h"

#include <atomic>

namespace kite {

namespace {

std::atomic<std::uint64_t> nextTouchSerial{1};

} // namespace

Touch::Touch()
    : _serial(nextTouchSerial++)
{
}

void Touch::setTouchInfo(int id, float x, float y)
{
    _id = id;
    _prevPoint = _point;
    _point = Vec2(x, y);
    if (!_startPointCaptured)
    {
        _startPoint = _point;
        // Replaces the stale point copied above; otherwise a first touch would report a jump.
        _prevPoint = _point;
        _startPointCaptured = true;
    }
}

Vec2 Touch::getLocation() const
{
    return FrameLoop::current()->convertToGL(_point);
}

Vec2 Touch::getPreviousLocation() const
{
    return FrameLoop::current()->convertToGL(_prevPoint);
}

Vec2 Touch::getStartLocation() const
{
    return FrameLoop::current()->convertToGL(_startPoint);
}

Vec2 Touch::getDelta() const
{
    return getLocation() - getPreviousLocation();
}

} // namespace kite
