/*
 * Records pointer moves in view coordinates and converts them only when a getter asks, through one
 * process-wide function pointer.
 */
#include "kite/runtime/PointerLocation.h"

#include "kite/runtime/FrameLoop.h"

namespace kite {

namespace {

PointerLocation::Conversion installedToGL = nullptr;

Vec2 toGL(const Vec2& viewPoint)
{
    // Starting the frame layer may install a conversion, so the pointer is tested again
    // afterwards.
    if (!installedToGL)
        FrameLoop::ensureStarted();
    return installedToGL ? installedToGL(viewPoint) : viewPoint;
}

} // namespace

void PointerLocation::installConversion(Conversion conversion)
{
    installedToGL = conversion;
}

PointerLocation::Conversion PointerLocation::installedConversion()
{
    return installedToGL;
}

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
    return toGL(_point);
}

Vec2 PointerLocation::getPreviousLocation() const
{
    return toGL(_prevPoint);
}

Vec2 PointerLocation::getStartLocation() const
{
    return toGL(_startPoint);
}

Vec2 PointerLocation::getDelta() const
{
    // Subtracts converted points, so the delta follows the conversion's scale and axis directions,
    // not those of the view.
    return getLocation() - getPreviousLocation();
}

} // namespace kite
