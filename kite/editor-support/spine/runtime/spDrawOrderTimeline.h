#pragma once

#include "kite/editor-support/spine/runtime/spTimeline.h"

namespace spine {

// The order slots are drawn in, switched at each key's time.
class spDrawOrderTimeline : public spTimeline
{
public:
    // `order` lists slot indices in drawing order; empty means the setup order. Keys must be
    // added in time order.
    void addKey(float time, std::vector<int> order);

    // The drawing order of `slotCount` slots when the slots of `offsets` (slot index, offset
    // pairs) move by their offsets and the others keep their relative order; empty when the
    // offsets collide or leave the list.
    static std::vector<int> orderFromOffsets(int slotCount,
                                             const std::vector<std::pair<int, int>>& offsets);

    void apply(spSkeleton& skeleton, float lastTime, float time,
               std::vector<const spEvent*>* firedEvents, float alpha) const override;

private:
    std::vector<float> _times;
    std::vector<std::vector<int>> _orders;
};

} // namespace spine
