#pragma once

#include <functional>
#include <string>

struct addrinfo;

// Numeric addresses of host names, through a replaceable resolver so that tests never send a
// name-server query. Blocks the caller during the lookup.
class HostLookup
{
public:
    // getaddrinfo's shape: 0 and the list in *result, or an error code; `release` frees a list.
    struct Resolver
    {
        std::function<int(const char* host, addrinfo** result)> resolve;
        std::function<void(addrinfo* list)> release;
    };

    static void setResolver(Resolver resolver);
    // Back to the system's getaddrinfo.
    static void resetResolver();

    // The host's first address in resolver order as text; a text that already is an IPv4 or IPv6
    // address comes back unchanged. Empty (logged) when the name cannot be resolved; empty for
    // null and for texts of 2 characters or fewer.
    static std::string addressFromHost(const char* host);
};
