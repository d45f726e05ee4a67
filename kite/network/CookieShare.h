#pragma once

#include "kite/network/CookieInfo.h"

#include <vector>

namespace kite::network {

// The process's one cookie jar, as the HTTP client's transfers share it (they join it through
// TransferOptions::sharedCookies): a cookie one response sets goes back with every later request
// whose URL it matches (domain and subdomains, path, secure, expiry), on any thread, for the rest
// of the process.
class CookieShare
{
public:
    // Every cookie the jar holds now.
    static std::vector<CookieInfo> cookies();
    // Puts the cookies into the jar (an expired one removes its match).
    static void add(const std::vector<CookieInfo>& cookies);
    // Forgets every cookie: a player logging out, or a test starting clean.
    static void clear();
};

} // namespace kite::network
