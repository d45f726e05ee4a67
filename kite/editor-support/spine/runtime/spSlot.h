#pragma once

#include "kite/editor-support/spine/runtime/spColor.h"

#include <cstddef>
#include <vector>

namespace spine {

class spAttachment;
class spSkeleton;
struct spBone;
struct spSlotData;

// What one slot of a skeleton shows now: its attachment (or none) and colour.
struct spSlot
{
    spSlot(const spSlotData& slotData, const spSkeleton& owner, spBone& slotBone)
        : data(&slotData)
        , skeleton(&owner)
        , bone(&slotBone)
    {
    }

    const spSlotData* data;
    const spSkeleton* skeleton;
    spBone* bone;
    spColor color;
    spAttachment* attachment = nullptr;
    // Skeleton time at which the attachment was set, for animations that key attachments.
    float attachmentTime = 0;

    // What deform keys made of the vertices of `deformedAttachment`: its vertex positions in the
    // bone's space for a mesh, offsets of each bone's share of a vertex for a skinned mesh.
    std::vector<float> deformation;
    const spAttachment* deformedAttachment = nullptr;

    // The deformation when it was keyed for this attachment and holds `floatCount` floats; else
    // null, and the attachment keeps its setup shape.
    const float* deformationOf(const spAttachment* shown, std::size_t floatCount) const
    {
        return shown == deformedAttachment && deformation.size() == floatCount ? deformation.data()
                                                                               : nullptr;
    }
};

} // namespace spine
