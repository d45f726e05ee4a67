#pragma once

#include "kite/runtime/Clonable.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec2.h"

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace kite {

// The control points of a spline, shared by the spline actions and whatever draws splines. Indexes
// out of range are refused with a log line rather than thrown at; reads clamp into the array.
class PointArray : public Ref, public Clonable
{
public:
    static PointArray* create();
    // Room for `capacity` points before the array grows.
    static PointArray* create(std::size_t capacity);

    void addControlPoint(const Vec2& point);
    // Before the point at `index`; `index` may be the count (appends).
    void insertControlPointAt(const Vec2& point, ssize_t index);
    void replaceControlPointAt(const Vec2& point, ssize_t index);
    void removeControlPointAt(ssize_t index);
    // The point at `index` clamped into the array, so the ends repeat; (0, 0) for an empty array.
    Vec2 getControlPointAtIndex(ssize_t index) const;
    ssize_t count() const { return static_cast<ssize_t>(_points.size()); }

    // A new autoreleased array of the points in reverse order.
    PointArray* reverse() const;
    PointArray* clone() const override;

protected:
    PointArray() = default;

private:
    // False, with a log line naming `operation`, when `index` is outside 0 .. `limit` - 1.
    bool indexWithin(const char* operation, ssize_t index, ssize_t limit) const;

    std::vector<Vec2> _points;
};

} // namespace kite
