#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// Turns its target to an angle (degrees) the short way round: from 350 to 10 it turns +20.
class RotateTo : public ActionInterval
{
public:
    // One angle for both skew axes.
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, float angleX, float angleY);
    static RotateTo* create(float duration, const Vec3& angle3D);

    RotateTo* clone() const override;
    // An absolute rotation has no opposite.
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateTo() = default;
    static RotateTo* createWithForm(float duration, const Vec3& angle, bool is3D);

    bool _is3D = false;
    Vec3 _dstAngle;
    Vec3 _startAngle;
    Vec3 _diffAngle;
};

} // namespace kite
