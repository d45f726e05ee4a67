#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/editor-support/studio/timeline/SkewFrame.h"

namespace studio::timeline {

// A skew frame that sets the node's two rotation skews instead.
class RotationSkewFrame : public SkewFrame
{
public:
    static RotationSkewFrame* create() { return createKind<RotationSkewFrame>(); }

    Frame* clone() override;

protected:
    void setNodeSkew(kite::Node* node, float x, float y) const override;
};

} // namespace studio::timeline
