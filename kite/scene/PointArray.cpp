/*
 * Holds an editable list of points. The editing methods that take an index check it through
 * indexWithin and leave the list alone when it is out of range, while reading clamps the index
 * instead. Copies made by reverse and clone share no storage with the source.
 */
#include "kite/scene/PointArray.h"

#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite {

PointArray* PointArray::create()
{
    return create(0);
}

// The capacity only reserves memory; count() is still 0 afterwards.
PointArray* PointArray::create(std::size_t capacity)
{
    auto* array = new PointArray();
    array->_points.reserve(capacity);
    array->autorelease();
    return array;
}

bool PointArray::indexWithin(const char* operation, ssize_t index, ssize_t limit) const
{
    if (index >= 0 && index < limit)
        return true;
    log("PointArray: %s: index %zd is outside the %zd points", operation, index, count());
    return false;
}

void PointArray::addControlPoint(const Vec2& point)
{
    _points.push_back(point);
}

void PointArray::insertControlPointAt(const Vec2& point, ssize_t index)
{
    // One more than the count is allowed, so with 3 points the indexes 0 to 3 pass and 3 appends.
    if (indexWithin("insertControlPointAt", index, count() + 1))
        _points.insert(_points.begin() + index, point);
}

void PointArray::replaceControlPointAt(const Vec2& point, ssize_t index)
{
    if (indexWithin("replaceControlPointAt", index, count()))
        _points[static_cast<std::size_t>(index)] = point;
}

void PointArray::removeControlPointAt(ssize_t index)
{
    if (indexWithin("removeControlPointAt", index, count()))
        _points.erase(_points.begin() + index);
}

Vec2 PointArray::getControlPointAtIndex(ssize_t index) const
{
    // Must come before the clamp, whose upper bound would be -1, below its lower one, and
    // std::clamp is undefined for that.
    if (_points.empty())
        return Vec2::ZERO;
    // With 3 points, index -1 reads point 0 and index 5 reads point 2.
    return _points[static_cast<std::size_t>(
        std::clamp(index, static_cast<ssize_t>(0), count() - 1))];
}

PointArray* PointArray::reverse() const
{
    PointArray* reversed = create(_points.size());
    reversed->_points.assign(_points.rbegin(), _points.rend());
    return reversed;
}

PointArray* PointArray::clone() const
{
    PointArray* copy = create(_points.size());
    copy->_points = _points;
    return copy;
}

} // namespace kite
