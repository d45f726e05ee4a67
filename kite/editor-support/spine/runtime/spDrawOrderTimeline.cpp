/*
 * Switches the skeleton's draw order at keyed times and turns a sparse list of slot moves into a
 * full order. Keys sit in two parallel vectors, one of times and one of orders, so an index found
 * by time also selects the order. A list built by orderFromOffsets can be stored through addKey,
 * and apply then rewrites the skeleton's list of slot pointers from it.
 */
#include "kite/editor-support/spine/runtime/spDrawOrderTimeline.h"

#include "kite/editor-support/spine/runtime/spSkeleton.h"

#include <utility>

namespace spine {

void spDrawOrderTimeline::addKey(float time, std::vector<int> order)
{
    _times.push_back(time);
    _orders.push_back(std::move(order));
}

std::vector<int>
spDrawOrderTimeline::orderFromOffsets(int slotCount,
                                      const std::vector<std::pair<int, int>>& offsets)
{
    // Here -1 marks a free place. With 4 slots and the single offset (0, 2), slot 0 takes place 2,
    // then slots 1, 2 and 3 fill places 0, 1 and 3, giving 1, 2, 0, 3.
    std::vector<int> order(static_cast<std::size_t>(slotCount), -1);
    std::vector<bool> moved(static_cast<std::size_t>(slotCount), false);
    for (const auto& [slot, offset] : offsets)
    {
        const long place = static_cast<long>(slot) + offset;
        // One bad pair rejects the whole list: a slot or place out of range, a slot moved twice,
        // or a place already taken.
        if (slot < 0 || slot >= slotCount || place < 0 || place >= slotCount
            || moved[static_cast<std::size_t>(slot)] || order[static_cast<std::size_t>(place)] >= 0)
            return {};
        order[static_cast<std::size_t>(place)] = slot;
        moved[static_cast<std::size_t>(slot)] = true;
    }
    // The slots that did not move fill the free places in their setup order.
    std::size_t place = 0;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        if (moved[static_cast<std::size_t>(slot)])
            continue;
        // The scan can't run off the end: each moved slot took exactly one place, so there are as
        // many free places as slots left.
        while (order[place] >= 0)
            ++place;
        order[place] = slot;
    }
    return order;
}

void spDrawOrderTimeline::apply(spSkeleton& skeleton, float, float time,
                                std::vector<const spEvent*>*, float) const
{
    const int key = keyAt(_times, time);
    if (key < 0)
        return;
    const std::vector<int>& order = _orders[static_cast<std::size_t>(key)];
    const std::size_t count = skeleton.slots.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A negative index becomes huge when cast, so it fails the range test too. An order of the
        // wrong length, including an empty one, draws every slot at its own index.
        const bool keyed = order.size() == count && static_cast<std::size_t>(order[i]) < count;
        skeleton.drawOrder[i] = &skeleton.slots[keyed ? static_cast<std::size_t>(order[i]) : i];
    }
}

} // namespace spine
