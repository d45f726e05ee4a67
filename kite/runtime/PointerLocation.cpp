#include "kite/runtime/PointerLocation.h"

#include "kite/runtime/FrameLoop.h"

namespace kite {

void PointerLocation::moveTo(const Vec2& point, bool firstMoveStartsStill)
{
    _prevPoint = _point;
    _point = point;
    if (!_startPointCaptured)
    {
        _startPoint = _point;
        if (firstMoveStartsStill)
            _prevPoint = _point;
        _startPointCaptured = true;
    }
}

Vec2 PointerLocation::getLocation() const
{
    return FrameLoop::current()->convertToGL(_point);
}

Vec2 PointerLocation::getPreviousLocation() const
{
    return FrameLoop::current()->convertToGL(_prevPoint);
}

Vec2 PointerLocation::getStartLocation() const
{
    return FrameLoop::current()->convertToGL(_startPoint);
}

Vec2 PointerLocation::getDelta() const
{
    return getLocation() - getPreviousLocation();
}

} // namespace kite
