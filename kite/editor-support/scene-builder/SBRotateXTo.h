#pragma once

#include "kite/editor-support/scene-builder/SBRotateAction.h"

namespace scenebuilder {

// Turns the node's x rotation (skew) straight to an angle.
class SBRotateXTo : public SBRotateAction
{
public:
    static SBRotateXTo* create(float duration, float angle);
    SBRotateXTo* clone() const override { return create(_duration, _dstAngle); }

protected:
    float readAngle(kite::Node* target) const override;
    void writeAngle(kite::Node* target, float angle) const override;
};

} // namespace scenebuilder
