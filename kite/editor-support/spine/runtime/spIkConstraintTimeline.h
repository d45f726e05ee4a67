#pragma once

#include "kite/editor-support/spine/runtime/spCurve.h"
#include "kite/editor-support/spine/runtime/spTimeline.h"

namespace spine {

// An inverse-kinematics constraint's mix and bend direction keyed over time: the mix moves along
// each key's curve, the bend direction switches at each key.
class spIkConstraintTimeline : public spTimeline
{
public:
    spIkConstraintTimeline(int constraintIndex, int keyCount);

    // `bendDirection` 1 bends counter-clockwise, -1 clockwise.
    void setKey(int key, float time, float mix, int bendDirection);
    spCurve& curve() { return _curve; }

    void apply(spSkeleton& skeleton, float lastTime, float time,
               std::vector<const spEvent*>* firedEvents, float alpha) const override;

private:
    int _constraintIndex;
    std::vector<float> _times;
    std::vector<float> _mixes;
    std::vector<int> _bendDirections;
    spCurve _curve;
};

} // namespace spine
