#pragma once

#include "kite/editor-support/scene-builder/SBRotateAction.h"

namespace scenebuilder {

// Turns the node's rotation straight to an angle.
class SBRotateTo : public SBRotateAction
{
public:
    static SBRotateTo* create(float duration, float angle);
    SBRotateTo* clone() const override { return create(_duration, _dstAngle); }

protected:
    float readAngle(kite::Node* target) const override;
    void writeAngle(kite::Node* target, float angle) const override;
};

} // namespace scenebuilder
