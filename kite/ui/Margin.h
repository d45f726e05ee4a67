#pragma once

namespace kite::ui {

// Distances in points: inward from a layout's edges, or outward from the sibling a widget is placed
// against.
struct Margin
{
    Margin() = default;
    Margin(float l, float t, float r, float b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {
    }

    bool equals(const Margin& other) const
    {
        return left == other.left && top == other.top && right == other.right
               && bottom == other.bottom;
    }

    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

} // namespace kite::ui
