#include "kite/extra/Network.h"

#include "kite/platform/linux/NetworkStatusLinux.h"

namespace kite {
namespace extra {

bool Network::isLocalWiFiAvailable()
{
    return NetworkStatusLinux::isLocalNetworkAvailable();
}

bool Network::isInternetConnectionAvailable()
{
    return NetworkStatusLinux::isInternetReachable();
}

bool Network::isHostNameReachable(const char* hostName)
{
    return hostName && NetworkStatusLinux::isHostReachable(hostName);
}

int Network::getInternetConnectionStatus()
{
    return isInternetConnectionAvailable() ? kKTNetworkStatusReachableViaWiFi
                                           : kKTNetworkStatusNotReachable;
}

} // namespace extra
} // namespace kite
