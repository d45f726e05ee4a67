#pragma once

#include "kite/editor-support/spine/runtime/spColor.h"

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
};

} // namespace spine
