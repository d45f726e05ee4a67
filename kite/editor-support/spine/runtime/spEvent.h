#pragma once

#include "kite/editor-support/spine/runtime/spEventData.h"

#include <string>

namespace spine {

// One firing of an event: its definition and the values this firing carries.
struct spEvent
{
    explicit spEvent(const spEventData& eventData)
        : data(&eventData)
        , intValue(eventData.intValue)
        , floatValue(eventData.floatValue)
        , stringValue(eventData.stringValue)
    {
    }

    const spEventData* data;
    int intValue;
    float floatValue;
    std::string stringValue;
};

} // namespace spine
