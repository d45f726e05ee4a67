#pragma once

namespace kite {

// A 2D extent: content sizes, texture sizes, window and design sizes.
class Size
{
public:
    float width;
    float height;

    static const Size ZERO;

    constexpr Size()
        : width(0.0f)
        , height(0.0f)
    {
    }
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    {
    }

    void setSize(float w, float h)
    {
        width = w;
        height = h;
    }

    // Fuzzy: each side differs by strictly less than FLT_EPSILON.
    bool equals(const Size& other) const;

    Size operator+(const Size& s) const { return Size(width + s.width, height + s.height); }
    Size operator-(const Size& s) const { return Size(width - s.width, height - s.height); }
    Size operator*(float a) const { return Size(width * a, height * a); }
    Size operator/(float a) const { return Size(width / a, height / a); }
    // The same fuzzy comparison as equals.
    bool operator==(const Size& s) const { return equals(s); }
    bool operator!=(const Size& s) const { return !equals(s); }
};

} // namespace kite
