/*
 * Evaluates a cubic Hermite curve through stored points. `addPoint` and `recalcTangents` fill the
 * tangents that the segment form of `interpolate` reads; the whole-spline form only maps its input
 * to a segment. With auto-calculation off, `recalcTangents` has to run after the last point is
 * added for the tangents to match the points.
 */
#include "kite/particle3d/pu/PUSimpleSpline.h"

namespace kite {

void PUSimpleSpline::addPoint(const Vec3& point)
{
    _points.push_back(point);
    if (_autoCalculate)
        recalcTangents();
}

void PUSimpleSpline::recalcTangents()
{
    const size_t count = _points.size();
    if (count < 2)
        return;
    const bool closed = _points.front() == _points.back();
    _tangents.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        // A closed spline repeats its first point at the end, so the neighbour before the start is
        // `_points[count - 2]`. Open points 0, 2, 6 on one axis get the tangents 1, 3, 2.
        if (i == 0)
            _tangents[i] = (_points[1] - (closed ? _points[count - 2] : _points[0])) * 0.5f;
        else if (i == count - 1)
            _tangents[i] = closed ? _tangents[0] : (_points[i] - _points[i - 1]) * 0.5f;
        else
            _tangents[i] = (_points[i + 1] - _points[i - 1]) * 0.5f;
    }
}

Vec3 PUSimpleSpline::interpolate(float t) const
{
    if (_points.empty())
        return Vec3();
    // Held inside [0, 1] (NaN at the start), so the segment index stays on the spline.
    if (!(t > 0.0f))
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    // Each segment gets an equal share of t, whatever its length: five points and t = 0.6 give
    // position 2.4, which is segment 2 at fraction 0.4.
    const float position = static_cast<float>(_points.size() - 1) * t;
    const auto index = static_cast<unsigned int>(position);
    return interpolate(index, position - static_cast<float>(index));
}

Vec3 PUSimpleSpline::interpolate(unsigned int index, float t) const
{
    if (_points.empty())
        return Vec3();
    if (index + 1 >= _points.size())
        return _points.back();
    if (t == 0.0f)
        return _points[index];
    if (t == 1.0f)
        return _points[index + 1];

    // Tangents not yet calculated count as zero.
    const Vec3 startTangent = index < _tangents.size() ? _tangents[index] : Vec3();
    const Vec3 endTangent = index + 1 < _tangents.size() ? _tangents[index + 1] : Vec3();
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0.5 the weights are 0.5 and 0.5 for the points, 0.125 and -0.125 for the tangents.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h11 = t3 - t2;
    return _points[index] * h00 + _points[index + 1] * h01 + startTangent * h10 + endTangent * h11;
}

void PUSimpleSpline::clear()
{
    _points.clear();
    _tangents.clear();
}

} // namespace kite
