/*
 * Answers containment and overlap questions and builds new rectangles by comparing the minimum and
 * maximum edges derived from origin and size.
 */
#include "kite/runtime/Rect.h"

#include <algorithm>

namespace kite {

const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

void Rect::setRect(float x, float y, float width, float height)
{
    origin.set(x, y);
    size.setSize(width, height);
}

bool Rect::equals(const Rect& other) const
{
    return origin.equals(other.origin) && size.equals(other.size);
}

bool Rect::containsPoint(const Vec2& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY()
           && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& rect) const
{
    // Two rectangles miss each other only if one ends strictly before the other begins on some
    // axis.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY()
             || rect.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& rect) const
{
    const float left = std::max(getMinX(), rect.getMinX());
    const float bottom = std::max(getMinY(), rect.getMinY());
    const float right = std::min(getMaxX(), rect.getMaxX());
    const float top = std::min(getMaxY(), rect.getMaxY());
    // For x ranges 0 to 10 and 20 to 30, right - left is -10 and the width becomes 0.
    return Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

void Rect::merge(const Rect& rect)
{
    // The edges are read before setRect overwrites them. An empty rectangle still counts: merging
    // (5, 5, 1, 1) into ZERO gives (0, 0, 6, 6).
    const float minX = std::min(getMinX(), rect.getMinX());
    const float minY = std::min(getMinY(), rect.getMinY());
    const float maxX = std::max(getMaxX(), rect.getMaxX());
    const float maxY = std::max(getMaxY(), rect.getMaxY());
    setRect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace kite
