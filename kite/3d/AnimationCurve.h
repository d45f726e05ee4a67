#pragma once

#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Ref.h"

#include <cstring>
#include <memory>

namespace kite {

// How a curve blends its two keys around a time.
enum class EvaluateType
{
    INT_LINEAR,
    // Spherical, for rotations stored as quaternions (x, y, z, w).
    INT_QUAT_SLERP,
};

// Keys of componentSize floats at times given as fractions of the animation's length, in ascending
// order. Evaluated at any time: before the first key it gives the first value, after the last the
// last, and between two keys a blend of them.
template <int componentSize>
class AnimationCurve : public Ref
{
public:
    // Copies count times and count x componentSize values; null for no keys.
    static AnimationCurve* create(const float* keytime, const float* value, int count)
    {
        if (count < 1 || !keytime || !value)
            return nullptr;
        auto* curve = new AnimationCurve();
        curve->_count = count;
        curve->_keytime.reset(new float[count]);
        std::memcpy(curve->_keytime.get(), keytime, sizeof(float) * count);
        curve->_value.reset(new float[count * componentSize]);
        std::memcpy(curve->_value.get(), value, sizeof(float) * count * componentSize);
        curve->autorelease();
        return curve;
    }

    void evaluate(float time, float* dst, EvaluateType type) const
    {
        if (_count == 1 || time <= _keytime[0])
        {
            std::memcpy(dst, _value.get(), kComponentBytes);
            return;
        }
        if (time >= _keytime[_count - 1])
        {
            std::memcpy(dst, &_value[(_count - 1) * componentSize], kComponentBytes);
            return;
        }
        const int index = determineIndex(time);
        const float* from = &_value[index * componentSize];
        const float* to = from + componentSize;
        const float t = (time - _keytime[index]) / (_keytime[index + 1] - _keytime[index]);
        if (type == EvaluateType::INT_QUAT_SLERP && componentSize == 4)
        {
            Quaternion result;
            Quaternion::slerp(Quaternion(from[0], from[1], from[2], from[3]),
                              Quaternion(to[0], to[1], to[2], to[3]), t, &result);
            const float values[4] = {result.x, result.y, result.z, result.w};
            std::memcpy(dst, values, kComponentBytes);
            return;
        }
        for (int i = 0; i < componentSize; ++i)
            dst[i] = from[i] + t * (to[i] - from[i]);
    }

    // The key interval [i, i + 1] holding the time, by bisection; -1 when none does.
    int determineIndex(float time) const
    {
        int low = 0;
        int high = _count - 1;
        while (low <= high)
        {
            const int mid = (low + high) / 2;
            if (mid + 1 < _count && time >= _keytime[mid] && time <= _keytime[mid + 1])
                return mid;
            if (time < _keytime[mid])
                high = mid - 1;
            else
                low = mid + 1;
        }
        return -1;
    }

    int getKeyCount() const { return _count; }
    float getStartTime() const { return _keytime[0]; }
    float getEndTime() const { return _keytime[_count - 1]; }

private:
    static constexpr int kComponentBytes = componentSize * static_cast<int>(sizeof(float));

    AnimationCurve() = default;

    std::unique_ptr<float[]> _value;
    std::unique_ptr<float[]> _keytime;
    int _count = 0;
};

} // namespace kite
