#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// An axis-aligned rectangle; all four edges belong to it. A negative width or height is kept as given,
// and such a rectangle contains no point.
class Rect
{
public:
    Vec2 origin;
    Size size;

    static const Rect ZERO;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y)
        , size(width, height)
    {
    }
    constexpr Rect(const Vec2& pos, const Size& dimension)
        : origin(pos)
        , size(dimension)
    {
    }

    void setRect(float x, float y, float width, float height);

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Fuzzy: origins by Vec2::equals, sizes by Size::equals.
    bool equals(const Rect& other) const;
    bool containsPoint(const Vec2& point) const;
    // Rectangles that only touch intersect.
    bool intersectsRect(const Rect& rect) const;
    // The overlap of the two, empty (not negative) when they do not meet.
    Rect intersection(const Rect& rect) const;
    // Grows to the smallest rectangle holding both.
    void merge(const Rect& rect);

    bool operator==(const Rect& other) const { return equals(other); }
    bool operator!=(const Rect& other) const { return !equals(other); }
};

} // namespace kite
