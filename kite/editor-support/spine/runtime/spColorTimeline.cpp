/*
 * Blends a slot's colour towards the colour keyed at the given time. Two mixes run in turn: first
 * between neighbouring keys by the curve's percentage, then from the slot's current colour to that
 * result by alpha.
 */
#include "kite/editor-support/spine/runtime/spColorTimeline.h"

#include "kite/editor-support/spine/runtime/spSkeleton.h"

namespace spine {

namespace {

spColor mixed(const spColor& from, const spColor& to, float amount)
{
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

} // namespace

spColorTimeline::spColorTimeline(int slotIndex, int keyCount)
    : _slotIndex(slotIndex)
    , _times(static_cast<std::size_t>(keyCount))
    , _colors(static_cast<std::size_t>(keyCount))
    , _curve(keyCount)
{
}

void spColorTimeline::setKey(int key, float time, const spColor& color)
{
    _times[static_cast<std::size_t>(key)] = time;
    _colors[static_cast<std::size_t>(key)] = color;
}

void spColorTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<const spEvent*>*,
                            float alpha) const
{
    const int key = keyAt(_times, time);
    if (key < 0 || static_cast<std::size_t>(_slotIndex) >= skeleton.slots.size())
        return;
    const std::size_t at = static_cast<std::size_t>(key);
    spColor keyed = _colors[at];
    // From the last key on there is nothing to mix with, so its colour holds.
    if (at + 1 < _times.size())
        keyed = mixed(keyed, _colors[at + 1], percentAfter(_times, _curve, key, time));
    spSlot& slot = skeleton.slots[static_cast<std::size_t>(_slotIndex)];
    // For a channel now at 1 and keyed at 0.2, an alpha of 0.25 gives 0.8.
    slot.color = mixed(slot.color, keyed, alpha);
}

} // namespace spine
