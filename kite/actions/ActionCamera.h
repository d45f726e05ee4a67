#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// Looks at its target through a virtual camera: every change of eye, centre or up installs the
// look-at matrix as the target's additional transform, pivoting about its anchor point. Without a
// target the vectors are only stored, and the camera shows at the next change made while it runs.
class ActionCamera : public ActionInterval
{
public:
    // Duration 0 until set; the eye just in front of the centre, looking down -z with y up.
    ActionCamera();

    void setEye(const Vec3& eye);
    void setEye(float x, float y, float z);
    const Vec3& getEye() const { return _eye; }
    void setCenter(const Vec3& center);
    const Vec3& getCenter() const { return _center; }
    void setUp(const Vec3& up);
    const Vec3& getUp() const { return _up; }

    // A default camera: the vectors are not copied.
    ActionCamera* clone() const override;
    // Plays a copy of this camera backwards.
    ActionInterval* reverse() const override;
    void update(float) override {}

protected:
    void applyCamera();

    Vec3 _center;
    Vec3 _eye;
    Vec3 _up;
};

} // namespace kite
