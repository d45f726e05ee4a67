/*
 * Blends a slot's vertex buffer towards the keyed shapes of one attachment. A key stores only a
 * run of offsets from the setup shape, and floats outside that run take their setup value. The
 * buffer lives in the slot and carries over between calls, so each call blends from what the last
 * one left.
 */
#include "kite/editor-support/spine/runtime/spDeformTimeline.h"

#include "kite/editor-support/spine/runtime/spSkeleton.h"

#include <utility>

namespace spine {

// `setup` is borrowed, not copied: it must stay valid as long as the timeline is applied and hold
// floatCount floats. Null means a setup of zeros.
spDeformTimeline::spDeformTimeline(int slotIndex, const spAttachment& attachment,
                                   const float* setup, int floatCount, int keyCount)
    : _slotIndex(slotIndex)
    , _attachment(&attachment)
    , _setup(setup)
    , _floatCount(static_cast<std::size_t>(floatCount))
    , _times(static_cast<std::size_t>(keyCount))
    , _starts(static_cast<std::size_t>(keyCount))
    , _offsets(static_cast<std::size_t>(keyCount))
    , _curve(keyCount)
{
}

void spDeformTimeline::setKey(int key, float time, int start, std::vector<float> offsets)
{
    const std::size_t at = static_cast<std::size_t>(key);
    _times[at] = time;
    _starts[at] = static_cast<std::size_t>(start);
    _offsets[at] = std::move(offsets);
}

float spDeformTimeline::keyedValue(std::size_t key, std::size_t index) const
{
    const float setup = _setup != nullptr ? _setup[index] : 0;
    const std::size_t start = _starts[key];
    const std::vector<float>& offsets = _offsets[key];
    // With start 4 and two offsets, index 5 takes the second offset and index 6 only the setup
    // value. Testing `index >= start` first keeps the unsigned subtraction from wrapping.
    return index >= start && index - start < offsets.size() ? setup + offsets[index - start]
                                                            : setup;
}

void spDeformTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<const spEvent*>*,
                             float alpha) const
{
    const int key = keyAt(_times, time);
    if (key < 0 || static_cast<std::size_t>(_slotIndex) >= skeleton.slots.size())
        return;
    spSlot& slot = skeleton.slots[static_cast<std::size_t>(_slotIndex)];
    // The offsets fit only this attachment's vertices, so a slot showing another one is left
    // alone.
    if (slot.attachment != _attachment)
        return;
    std::vector<float>& vertices = slot.deformation;
    if (slot.deformedAttachment != _attachment || vertices.size() != _floatCount)
    {
        // Blends start from the setup shape; the buffer keeps its room for the next frames.
        if (_setup != nullptr)
            vertices.assign(_setup, _setup + _floatCount);
        else
            vertices.assign(_floatCount, 0.0f);
        slot.deformedAttachment = _attachment;
    }
    const std::size_t at = static_cast<std::size_t>(key);
    const bool between = at + 1 < _times.size();
    const float percent = between ? percentAfter(_times, _curve, key, time) : 0;
    for (std::size_t i = 0; i < _floatCount; ++i)
    {
        float keyed = keyedValue(at, i);
        if (between)
            keyed += (keyedValue(at + 1, i) - keyed) * percent;
        vertices[i] += (keyed - vertices[i]) * alpha;
    }
}

} // namespace spine
