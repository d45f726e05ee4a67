#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kite {

// Network status on Linux: the internet is reachable when the kernel's routing table has a default
// route up; the local network is available when an interface other than loopback is up with an
// address; a host is reachable when its name resolves (HostLookup) and the internet is reachable,
// or when it is a loopback address. The routing table's path and the interface list are
// replaceable, so that tests never depend on the machine's network.
class NetworkStatusLinux
{
public:
    struct Interface
    {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;
    };

    static bool isInternetReachable();
    static bool isLocalNetworkAvailable();
    static bool isHostReachable(const char* hostName);

    static void setRouteTablePath(const std::string& path);
    static void setInterfaceLister(std::function<std::vector<Interface>()> lister);
    // Back to the kernel's table and the system's interfaces.
    static void reset();

    // The system's interfaces (getifaddrs), one entry per interface and address family.
    static std::vector<Interface> systemInterfaces();
};

} // namespace kite
