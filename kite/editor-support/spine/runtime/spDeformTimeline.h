#pragma once

#include "kite/editor-support/spine/runtime/spCurve.h"
#include "kite/editor-support/spine/runtime/spTimeline.h"

#include <vector>

namespace spine {

class spAttachment;

// The vertices of one mesh keyed over time, applied while its slot shows that mesh. Each key
// moves a run of the mesh's vertex floats by offsets from their setup values (for a skinned mesh,
// from each bone's share of a vertex); floats a key leaves out keep their setup values. Between
// keys the vertices move along the key's curve. The result goes to the slot's deformation.
class spDeformTimeline : public spTimeline
{
public:
    // `setup` holds the mesh's `floatCount` setup floats, or is null where they count from zero
    // (a skinned mesh's offsets); it must outlive the timeline, as must the attachment.
    spDeformTimeline(int slotIndex, const spAttachment& attachment, const float* setup,
                     int floatCount, int keyCount);

    // `offsets` moves the floats from `start` on; start + offsets.size() must not pass the
    // mesh's float count.
    void setKey(int key, float time, int start, std::vector<float> offsets);
    spCurve& curve() { return _curve; }

    void apply(spSkeleton& skeleton, float lastTime, float time,
               std::vector<const spEvent*>* firedEvents, float alpha) const override;

private:
    // Float `index` of the mesh as `key` sets it.
    float keyedValue(std::size_t key, std::size_t index) const;

    int _slotIndex;
    const spAttachment* _attachment;
    const float* _setup;
    std::size_t _floatCount;
    std::vector<float> _times;
    std::vector<std::size_t> _starts;
    // Only what the file keys: memory follows the file's size, not keys times vertices.
    std::vector<std::vector<float>> _offsets;
    spCurve _curve;
};

} // namespace spine
