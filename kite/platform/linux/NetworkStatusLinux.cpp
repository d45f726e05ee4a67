/*
 * Answers the status questions from two replaceable sources, the routing table's path and the
 * interface lister, which are held in function-local statics. The setters swap them for the whole
 * process, and reset() restores the defaults.
 */
#include "kite/platform/linux/NetworkStatusLinux.h"

#include "kite/platform/linux/HostLookup.h"
#include "kite/platform/linux/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace kite {

namespace {

std::string& routeTablePath()
{
    static std::string path = NetworkReachability::kRouteTable;
    return path;
}

std::function<std::vector<NetworkStatusLinux::Interface>()>& interfaceLister()
{
    static std::function<std::vector<NetworkStatusLinux::Interface>()> lister =
        NetworkStatusLinux::systemInterfaces;
    return lister;
}

bool isLoopbackAddress(const std::string& address)
{
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace

bool NetworkStatusLinux::isInternetReachable()
{
    return NetworkReachability::isReachable(routeTablePath());
}

bool NetworkStatusLinux::isLocalNetworkAvailable()
{
    for (const Interface& entry : interfaceLister()())
        if (entry.up && !entry.loopback && entry.hasAddress)
            return true;
    return false;
}

// The name is resolved first, and an empty address means failure. A loopback address then passes
// without a default route; for others the route decides, and the host itself is not contacted
// here.
bool NetworkStatusLinux::isHostReachable(const char* hostName)
{
    const std::string address = HostLookup::addressFromHost(hostName);
    if (address.empty())
        return false;
    return isLoopbackAddress(address) || isInternetReachable();
}

void NetworkStatusLinux::setRouteTablePath(const std::string& path)
{
    routeTablePath() = path;
}

void NetworkStatusLinux::setInterfaceLister(std::function<std::vector<Interface>()> lister)
{
    interfaceLister() = std::move(lister);
}

void NetworkStatusLinux::reset()
{
    routeTablePath() = NetworkReachability::kRouteTable;
    interfaceLister() = systemInterfaces;
}

std::vector<NetworkStatusLinux::Interface> NetworkStatusLinux::systemInterfaces()
{
    std::vector<Interface> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        // getifaddrs can list an interface without an address. It is kept as AF_UNSPEC, so
        // hasAddress is false and isLocalNetworkAvailable passes over it.
        const sa_family_t family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        found.push_back({entry->ifa_name ? entry->ifa_name : "", (entry->ifa_flags & IFF_UP) != 0,
                         (entry->ifa_flags & IFF_LOOPBACK) != 0,
                         family == AF_INET || family == AF_INET6});
    }
    // The names were copied into strings above, so the list can go.
    freeifaddrs(list);
    return found;
}

} // namespace kite
