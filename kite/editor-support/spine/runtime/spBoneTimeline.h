#pragma once

#include "kite/editor-support/spine/runtime/spCurve.h"
#include "kite/editor-support/spine/runtime/spTimeline.h"

namespace spine {

// A bone's rotation, translation or scale keyed over time, relative to its setup pose: an angle
// added to the setup rotation (turning the shorter way between keys), an offset added to the
// setup position, or factors multiplying the setup scale.
class spBoneTimeline : public spTimeline
{
public:
    enum class Property
    {
        Rotate,
        Translate,
        Scale
    };

    spBoneTimeline(Property property, int boneIndex, int keyCount);

    void setKey(int key, float time, float x, float y);
    spCurve& curve() { return _curve; }

    void apply(spSkeleton& skeleton, float lastTime, float time,
               std::vector<const spEvent*>* firedEvents, float alpha) const override;

private:
    void valueAt(int key, float time, float& x, float& y) const;

    Property _property;
    int _boneIndex;
    std::vector<float> _times;
    // x, y per key; a rotation keeps its angle in x.
    std::vector<float> _values;
    spCurve _curve;
};

} // namespace spine
