#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec2.h"

#include <cstdint>

namespace kite {

// One finger. Points are kept in view coordinates (design points, origin top left, y down) and
// converted to GL coordinates through the Director at the time they are asked for.
class Touch : public Ref
{
public:
    Touch();

    // Stores the id and moves the touch to (x, y). The first call also sets the start and previous
    // points to (x, y), so the delta after it is zero.
    void setTouchInfo(int id, float x, float y);
    int getID() const { return _id; }

    // Unique for the life of the process: a touch made at the address of a freed one is still told
    // apart from it.
    std::uint64_t getSerial() const { return _serial; }

    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _prevPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }

    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const;

private:
    std::uint64_t _serial;
    int _id = 0;
    bool _startPointCaptured = false;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
};

} // namespace kite
