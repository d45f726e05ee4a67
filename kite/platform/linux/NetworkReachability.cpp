/*
 * Reads the routing table as text and looks through its rows for a default route that is up; an
 * unreadable or empty table counts as unreachable.
 */
#include "kite/platform/linux/NetworkReachability.h"

#include "kite/runtime/FileReader.h"

#include <cstdlib>
#include <sstream>

namespace {
constexpr unsigned long kRouteUp = 0x1;
}

bool NetworkReachability::isReachable(const std::string& routeTablePath)
{
    std::string text;
    kite::FileReader::readText(routeTablePath, kite::FileReader::kRecordLimit,
                               "NetworkReachability", &text);
    return !text.empty() && hasDefaultRouteUp(text);
}

bool NetworkReachability::hasDefaultRouteUp(const std::string& routeTableText)
{
    std::istringstream lines(routeTableText);
    std::string line;
    // The first line names the columns.
    std::getline(lines, line);
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        // A row with fewer than eight fields is skipped, not treated as an error.
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric
              >> mask))
            continue;
        const unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
        // The columns are hexadecimal: destination and mask 00000000 with flags 0003 match, since
        // 3 & 1 is 1. Flags 0002 would not.
        if (std::strtoul(destination.c_str(), nullptr, 16) == 0
            && std::strtoul(mask.c_str(), nullptr, 16) == 0 && (flagBits & kRouteUp) != 0)
            return true;
    }
    return false;
}
