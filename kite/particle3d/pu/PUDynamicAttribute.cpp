/*
 * Computes the values of the dynamic attributes and copies settings between two of one kind. A
 * curve depends on order: add the points, set the interpolation type, call processControlPoints()
 * and only then getValue(), because the lookups rely on sorted points and, for a spline, on the
 * filled spline and the range. Copying goes through sameType(), so a null target or one of another
 * kind is left untouched.
 */
#include "kite/particle3d/pu/PUDynamicAttributeCurved.h"
#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUDynamicAttributeOscillate.h"
#include "kite/particle3d/pu/PUDynamicAttributeRandom.h"
#include "kite/runtime/RandomEngine.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {

// `target` as an attribute of the given class when it is of that type, else null.
template <class Attribute>
Attribute* sameType(PUDynamicAttribute* source, PUDynamicAttribute* target)
{
    if (!target || target->getType() != source->getType())
        return nullptr;
    return static_cast<Attribute*>(target);
}

} // namespace

void PUDynamicAttributeFixed::copyAttributesTo(PUDynamicAttribute* target)
{
    if (auto* fixed = sameType<PUDynamicAttributeFixed>(this, target))
        fixed->_value = _value;
}

float PUDynamicAttributeRandom::getValue(float x)
{
    // Scaling by 2 to the power -32 maps a draw of 2147483648 to 0.5, which gives 3 for min 2 and
    // max 4. The largest 32-bit draw rounds to 1.0 as a float, so max itself can come out.
    const float unit = static_cast<float>(static_cast<double>(randomEngine()()) * 0x1p-32);
    return _min + (_max - _min) * unit;
}

void PUDynamicAttributeRandom::copyAttributesTo(PUDynamicAttribute* target)
{
    if (auto* random = sameType<PUDynamicAttributeRandom>(this, target))
    {
        random->_min = _min;
        random->_max = _max;
    }
}

float PUDynamicAttributeOscillate::getValue(float x)
{
    // The phase is in radians, the frequency in cycles per unit of x: frequency 1, phase 0 and x
    // 0.25 give a quarter turn, where the sine is 1.
    const double angle = _phase + 2.0 * static_cast<double>(_frequency * x) * M_PI;
    switch (_oscillationType)
    {
    case SINE:
        return static_cast<float>(_base + _amplitude * std::sin(angle));
    case SQUARE:
    {
        // +1 or -1 everywhere, -1 where the sine is exactly 0.
        float wave = static_cast<float>(std::sin(angle));
        // The cast to int gives 0 for everything strictly between -1 and 1; exactly 1 or -1 is
        // kept.
        if (static_cast<int>(wave) == 0)
            wave = wave > 0.0f ? 1.0f : -1.0f;
        return _base + _amplitude * wave;
    }
    }
    return 0.0f;
}

void PUDynamicAttributeOscillate::copyAttributesTo(PUDynamicAttribute* target)
{
    if (auto* oscillate = sameType<PUDynamicAttributeOscillate>(this, target))
    {
        oscillate->_oscillationType = _oscillationType;
        oscillate->_frequency = _frequency;
        oscillate->_phase = _phase;
        oscillate->_base = _base;
        oscillate->_amplitude = _amplitude;
    }
}

float PUDynamicAttributeCurved::getValue(float x)
{
    switch (_interpolationType)
    {
    case LINEAR:
        return linearValue(x);
    case SPLINE:
        return splineValue(x);
    }
    return 0.0f;
}

float PUDynamicAttributeCurved::linearValue(float x) const
{
    if (_controlPoints.empty())
        return 0.0f;
    // Needs sorted points. For (0, 0), (1, 10), (2, 0) and x 1.5 the first point beyond x is the
    // third, so the segment starts at the second: 10 + 0.5 * -10 / 1 = 5.
    const auto after = std::find_if(_controlPoints.begin(), _controlPoints.end(),
                                    [x](const Vec2& point) { return point.x > x; });
    // Left of the first point the first segment goes on; right of the last the value stays.
    auto left = after == _controlPoints.begin() ? after : std::prev(after);
    // Also the way out for a single point, which gives its y for every x.
    if (std::next(left) == _controlPoints.end())
        return left->y;
    const Vec2& start = *left;
    const Vec2& end = *std::next(left);
    // Two points at one x make a step, not a division by zero.
    if (end.x == start.x)
        return start.y;
    return start.y + ((x - start.x) * (end.y - start.y)) / (end.x - start.x);
}

float PUDynamicAttributeCurved::splineValue(float x) const
{
    if (_spline.getNumPoints() == 0)
        return 0.0f;
    float t = x / _range;
    // With one point the range is 0, and x 0 then gives NaN, which like everything above 1 reads
    // the curve's end.
    if (std::isnan(t) || t > 1.0f)
        t = 1.0f;
    return _spline.interpolate(t).y;
}

void PUDynamicAttributeCurved::processControlPoints()
{
    if (_controlPoints.empty())
        return;
    // A script may give "nan": such points go last, so the order stays a strict one.
    std::sort(_controlPoints.begin(), _controlPoints.end(), [](const Vec2& a, const Vec2& b) {
        if (std::isnan(a.x) || std::isnan(b.x))
            return !std::isnan(a.x) && std::isnan(b.x);
        return a.x < b.x;
    });
    _range = _controlPoints.back().x - _controlPoints.front().x;
    if (_interpolationType != SPLINE)
        return;
    // Cleared first, so processing again does not add the points twice.
    _spline.clear();
    for (const Vec2& point : _controlPoints)
        _spline.addPoint(Vec3(point.x, point.y, 0.0f));
}

void PUDynamicAttributeCurved::copyAttributesTo(PUDynamicAttribute* target)
{
    auto* curved = sameType<PUDynamicAttributeCurved>(this, target);
    if (!curved)
        return;
    curved->_interpolationType = _interpolationType;
    curved->_spline = _spline;
    curved->_range = _range;
    // The points are appended, so only a target without points, such as a fresh clone, ends up
    // with the same curve; the call below sorts them all and refills a spline.
    curved->_controlPoints.insert(curved->_controlPoints.end(), _controlPoints.begin(),
                                  _controlPoints.end());
    curved->processControlPoints();
}

} // namespace kite
