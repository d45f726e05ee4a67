/*
 * Switches a slot to the attachment named by the key in force at the given time. The skeleton
 * resolves the name on each call, and since a switch cannot be blended, alpha is ignored.
 */
#include "kite/editor-support/spine/runtime/spAttachmentTimeline.h"

#include "kite/editor-support/spine/runtime/spSkeleton.h"

namespace spine {

spAttachmentTimeline::spAttachmentTimeline(int slotIndex, int keyCount)
    : _slotIndex(slotIndex)
    , _times(static_cast<std::size_t>(keyCount))
    , _names(static_cast<std::size_t>(keyCount))
{
}

void spAttachmentTimeline::setKey(int key, float time, const std::string& attachmentName)
{
    _times[static_cast<std::size_t>(key)] = time;
    _names[static_cast<std::size_t>(key)] = attachmentName;
}

void spAttachmentTimeline::apply(spSkeleton& skeleton, float, float time,
                                 std::vector<const spEvent*>*, float) const
{
    const int key = keyAt(_times, time);
    if (key < 0 || static_cast<std::size_t>(_slotIndex) >= skeleton.slots.size())
        return;
    spAttachment* attachment =
        skeleton.getAttachment(_slotIndex, _names[static_cast<std::size_t>(key)]);
    spSlot& slot = skeleton.slots[static_cast<std::size_t>(_slotIndex)];
    // The time is stamped only on a real change. Applying the same key every frame therefore keeps
    // the moment at which the attachment was first shown.
    if (slot.attachment != attachment)
    {
        slot.attachment = attachment;
        slot.attachmentTime = skeleton.time;
    }
}

} // namespace spine
