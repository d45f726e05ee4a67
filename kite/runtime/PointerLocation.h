#pragma once

#include "kite/runtime/Vec2.h"

namespace kite {

// Where a pointer (a finger or the mouse) is, was at its previous move and started. Points are kept
// in view coordinates (design points, origin top left, y down) and converted to GL coordinates,
// at the time they are asked for, by the conversion the frame layer installs when it starts (the
// window's projection); with none, a point comes back as it is.
class PointerLocation
{
public:
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _prevPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }

    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const;

    using Conversion = Vec2 (*)(const Vec2& viewPoint);
    static void installConversion(Conversion toGL);
    static Conversion installedConversion();

protected:
    // Only the owner, a touch or a mouse event, moves it; it is never handled on its own.
    PointerLocation() = default;
    ~PointerLocation() = default;

    // Moves the pointer to `point`, the old point becoming the previous one. The first move also
    // sets the start, and with `firstMoveStartsStill` the previous point too, so that the delta
    // after it is zero.
    void moveTo(const Vec2& point, bool firstMoveStartsStill);

private:
    bool _startPointCaptured = false;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
};

} // namespace kite
