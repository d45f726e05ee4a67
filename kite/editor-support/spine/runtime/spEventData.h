#pragma once

#include <string>

namespace spine {

// An event a skeleton's animations can fire, with the default values of its payload.
struct spEventData
{
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

} // namespace spine
