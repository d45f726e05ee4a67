// Reads a custom filter's JSON description, as scripts and downloaded content give it.
#include "kite/scene/filters/FilterDescription.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    kite::extension::FilterDescription description;
    description.parse(text.c_str());
    return 0;
}
