#pragma once

#include "kite/editor-support/scene-builder/SBRotateAction.h"

namespace scenebuilder {

// Turns the node's y rotation (skew) straight to an angle.
class SBRotateYTo : public SBRotateAction
{
public:
    static SBRotateYTo* create(float duration, float angle);
    SBRotateYTo* clone() const override { return create(_duration, _dstAngle); }

protected:
    float readAngle(kite::Node* target) const override;
    void writeAngle(kite::Node* target, float angle) const override;
};

} // namespace scenebuilder
