#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// Turns its target by an angle (degrees) over its duration.
class RotateBy : public ActionInterval
{
public:
    // One angle for both skew axes.
    static RotateBy* create(float duration, float deltaAngle);
    static RotateBy* create(float duration, float deltaAngleX, float deltaAngleY);
    static RotateBy* create(float duration, const Vec3& deltaAngle3D);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateBy() = default;
    static RotateBy* createWithForm(float duration, const Vec3& deltaAngle, bool is3D);

    bool _is3D = false;
    Vec3 _deltaAngle;
    Vec3 _startAngle;
};

} // namespace kite
