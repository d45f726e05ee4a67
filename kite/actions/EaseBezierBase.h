#pragma once

#include "kite/actions/ActionEase.h"

#include <array>

namespace kite::detail {

// What EaseBezierAction eases by: a cubic Bezier of four control values. Until they are set the
// curve is the straight line (0, 1/3, 2/3, 1).
class EaseBezierBase : public ActionEase
{
public:
    virtual void setBezierParamer(float p0, float p1, float p2, float p3)
    {
        _controls = {p0, p1, p2, p3};
    }

protected:
    EaseBezierBase() = default;

    using Parameters = std::array<float, 4>;
    using Curve = float (*)(float, float, float, float, float);
    static constexpr bool kParametersOptional = true;
    Parameters getParameters() const { return _controls; }
    void setParameters(const Parameters& controls) { _controls = controls; }
    float applyCurve(Curve curve, float time) const
    {
        return curve(_controls[0], _controls[1], _controls[2], _controls[3], time);
    }

    Parameters _controls = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
};

} // namespace kite::detail
