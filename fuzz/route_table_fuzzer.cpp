// Reads the kernel's IPv4 routing table for the network check.
#include "kite/platform/linux/NetworkReachability.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NetworkReachability::hasDefaultRouteUp(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
