#pragma once

#include "kite/runtime/Vec2.h"

#include <vector>

namespace kite::extension {

// A path flattened into polylines as it is built: curves and arcs become segments no longer than
// the tolerance, so what is drawn needs no further subdivision.
class VectorPath
{
public:
    struct SubPath
    {
        std::vector<Vec2> points;
        bool closed = false;
    };

    // The longest segment a curve is cut into, in the path's units.
    void setTolerance(float tolerance) { _tolerance = tolerance; }
    void clear() { _subPaths.clear(); }

    void moveTo(const Vec2& point);
    void lineTo(const Vec2& point);
    void quadTo(const Vec2& control, const Vec2& point);
    void bezierTo(const Vec2& control1, const Vec2& control2, const Vec2& point);
    // Directions as the path API numbers them: 1 counter-clockwise, 2 clockwise (y downward).
    void arc(const Vec2& centre, float radius, float startAngle, float endAngle, int direction);
    void close();
    void rect(float x, float y, float width, float height);
    void circle(const Vec2& centre, float radius);

    const std::vector<SubPath>& getSubPaths() const { return _subPaths; }

private:
    // Segments for a curve whose control polygon is this long.
    int segmentsFor(float length) const;
    Vec2 currentPoint() const;

    std::vector<SubPath> _subPaths;
    float _tolerance = 1;
};

} // namespace kite::extension
