#pragma once

#include "kite/editor-support/spine/runtime/spAttachment.h"

#include <vector>

namespace spine {

// A polygon in the bone's space, for hit tests; it draws nothing.
class spBoundingBoxAttachment : public spAttachment
{
public:
    explicit spBoundingBoxAttachment(std::string name)
        : spAttachment(std::move(name), spAttachmentType::BoundingBox)
    {
    }

    std::vector<float> vertices;
};

} // namespace spine
