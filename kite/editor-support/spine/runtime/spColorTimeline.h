/*
 * Declares a timeline holding a time and a colour for each key, with a curve that shapes the way
 * to the next.
 */
#pragma once

#include "kite/editor-support/spine/runtime/spColor.h"
#include "kite/editor-support/spine/runtime/spCurve.h"
#include "kite/editor-support/spine/runtime/spTimeline.h"

namespace spine {

// A slot's colour keyed over time.
class spColorTimeline : public spTimeline
{
public:
    spColorTimeline(int slotIndex, int keyCount);

    // `key` must lie in [0, keyCount): the arrays are sized once, by the constructor.
    void setKey(int key, float time, const spColor& color);
    spCurve& curve() { return _curve; }

    void apply(spSkeleton& skeleton, float lastTime, float time,
               std::vector<const spEvent*>* firedEvents, float alpha) const override;

private:
    int _slotIndex;
    std::vector<float> _times;
    std::vector<spColor> _colors;
    spCurve _curve;
};

} // namespace spine
