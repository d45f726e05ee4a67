#pragma once

#include "kite/editor-support/spine/runtime/spTimeline.h"

#include <string>

namespace spine {

// The attachment a slot shows, switched at each key's time; an empty name shows none.
class spAttachmentTimeline : public spTimeline
{
public:
    spAttachmentTimeline(int slotIndex, int keyCount);

    void setKey(int key, float time, const std::string& attachmentName);

    void apply(spSkeleton& skeleton, float lastTime, float time,
               std::vector<const spEvent*>* firedEvents, float alpha) const override;

private:
    int _slotIndex;
    std::vector<float> _times;
    std::vector<std::string> _names;
};

} // namespace spine
