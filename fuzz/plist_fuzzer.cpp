// Reads a property list (XML or binary) from memory into engine values.
#include "kite/platform/FileUtils.h"

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        return 0;
    kite::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data),
                                                        static_cast<int>(size));
    return 0;
}
