/*
 * Turns a host name into the text of its first usable address. Numeric input returns early and
 * never reaches the resolver; other names go through the process-wide resolver, which setResolver
 * and resetResolver replace. Failures are logged with a step number and give an empty string.
 */
#include "kite/platform/linux/HostLookup.h"

#include "kite/runtime/Log.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <vector>

namespace {

HostLookup::Resolver systemResolver()
{
    return {[](const char* host, addrinfo** result) {
                addrinfo hints{};
                // One socket type keeps getaddrinfo from listing the same address once per type.
                hints.ai_family = AF_UNSPEC;
                hints.ai_socktype = SOCK_STREAM;
                return getaddrinfo(host, nullptr, &hints, result);
            },
            [](addrinfo* list) { freeaddrinfo(list); }};
}

HostLookup::Resolver& currentResolver()
{
    static HostLookup::Resolver resolver = systemResolver();
    return resolver;
}

bool isNumericAddress(const char* host)
{
    // Sized for the 16 bytes of IPv6, which also holds the 4 of IPv4.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host, buffer) == 1 || inet_pton(AF_INET6, host, buffer) == 1;
}

std::string failure(int step, const char* host)
{
    kite::log("DNS failed at %d: %s", step, host);
    return std::string();
}

} // namespace

void HostLookup::setResolver(Resolver resolver)
{
    currentResolver() = std::move(resolver);
}

void HostLookup::resetResolver()
{
    currentResolver() = systemResolver();
}

std::string HostLookup::addressFromHost(const char* host)
{
    if (host == nullptr || std::strlen(host) <= 2)
        return std::string();
    if (isNumericAddress(host))
        return host;

    // A copy, so that the list is released by the partner of the function that made it even if the
    // resolver is replaced during the lookup.
    const Resolver resolver = currentResolver();
    addrinfo* list = nullptr;
    if (resolver.resolve(host, &list) != 0)
        return failure(1, host);
    if (list == nullptr)
        return failure(2, host);
    std::vector<std::string> addresses;
    bool entryWithoutAddress = false;
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next)
    {
        if (entry->ai_addr == nullptr)
        {
            // One entry without an address fails the whole lookup, even when earlier entries gave
            // addresses.
            entryWithoutAddress = true;
            break;
        }
        // INET6_ADDRSTRLEN: the longest numeric address with its terminator.
        char text[46];
        // An entry that cannot be written as text is skipped; step 5 is reported only if none
        // could be.
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof(text), nullptr, 0,
                        NI_NUMERICHOST)
            == 0)
            addresses.emplace_back(text);
    }
    resolver.release(list);
    if (entryWithoutAddress)
        return failure(3, host);
    if (addresses.empty())
        return failure(5, host);
    kite::log("address:%s", addresses.front().c_str());
    return addresses.front();
}
