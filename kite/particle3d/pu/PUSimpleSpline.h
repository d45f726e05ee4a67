#pragma once

#include "kite/runtime/Vec3.h"

#include <cstddef>
#include <vector>

namespace kite {

// A Hermite spline through points, with tangents from the neighbouring points. A spline whose
// first and last points are equal is closed: its ends share one tangent.
class PUSimpleSpline
{
public:
    // Appends a point; with auto-calculation on, recalculates the tangents.
    void addPoint(const Vec3& point);
    void recalcTangents();
    // The point at t in [0, 1] along the whole spline; inputs outside are held at the ends.
    Vec3 interpolate(float t) const;
    // The point at fraction t of the segment from point `index` on.
    Vec3 interpolate(unsigned int index, float t) const;
    const Vec3& getPoint(unsigned int index) const { return _points[index]; }
    unsigned int getNumPoints() const { return static_cast<unsigned int>(_points.size()); }
    const Vec3& getTangent(unsigned int index) const { return _tangents[index]; }
    void clear();
    void setAutoCalculate(bool autoCalculate) { _autoCalculate = autoCalculate; }

private:
    bool _autoCalculate = true;
    std::vector<Vec3> _points;
    std::vector<Vec3> _tangents;
};

} // namespace kite
