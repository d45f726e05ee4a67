#pragma once

#include "kite/actions/ActionInterval.h"

namespace scenebuilder {

// Turns one angle of its target straight from where it starts to a destination in degrees: no
// reduction modulo 360 and no shortest way, as the editor previews it. The three concrete actions
// differ only in the angle they read and write.
class SBRotateAction : public kite::ActionInterval
{
public:
    float getDstAngle() const { return _dstAngle; }
    void initWithAngle(float duration, float angle);

    // Absolute turns have no opposite.
    SBRotateAction* reverse() const override { return nullptr; }
    void startWithTarget(kite::Node* target) override;
    void update(float time) override;

protected:
    SBRotateAction() = default;

    virtual float readAngle(kite::Node* target) const = 0;
    virtual void writeAngle(kite::Node* target, float angle) const = 0;

    float _startAngle = 0.0f;
    float _dstAngle = 0.0f;
    float _diffAngle = 0.0f;
};

} // namespace scenebuilder
