#pragma once

#include <string>

// Whether the internet can be reached, read from the kernel's IPv4 routing table: reachable
// when a default route (destination 0.0.0.0, mask 0) is up. A connection never has to be set up
// first on this platform.
class NetworkReachability
{
public:
    static constexpr const char* kRouteTable = "/proc/net/route";

    // The routing table at the path; false when it cannot be read.
    static bool isReachable(const std::string& routeTablePath = kRouteTable);
    // The same over the table's text (the format of /proc/net/route).
    static bool hasDefaultRouteUp(const std::string& routeTableText);
};
