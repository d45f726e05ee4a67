#pragma once

#include "kite/editor-support/spine/runtime/spColor.h"

#include <string>

namespace spine {

// A slot's setup: its bone, colour, attachment name (empty for none) and blending.
struct spSlotData
{
    std::string name;
    int boneIndex = 0;
    spColor color;
    std::string attachmentName;
    bool additiveBlending = false;
};

} // namespace spine
