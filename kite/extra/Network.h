#pragma once

namespace kite {
namespace extra {

enum
{
    kKTNetworkStatusNotReachable = 0,
    kKTNetworkStatusReachableViaWiFi = 1,
    kKTNetworkStatusReachableViaWWAN = 2,
};

// Network status for scripts. Every route that is not cellular counts as Wi-Fi, and this
// platform has no cellular one.
class Network
{
public:
    static bool isLocalWiFiAvailable();
    static bool isInternetConnectionAvailable();
    static bool isHostNameReachable(const char* hostName);
    // One of the kKTNetworkStatus values.
    static int getInternetConnectionStatus();
};

} // namespace extra
} // namespace kite
