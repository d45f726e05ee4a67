#pragma once

#include "kite/network/CookieInfo.h"

#include <curl/curl.h>

#include <vector>

namespace kite::network {

// The process's one cookie jar, shared by every HTTP client transfer through a libcurl share
// object: a cookie one response sets goes back with every later request whose URL it matches
// (domain and subdomains, path, secure, expiry), on any thread, for the rest of the process.
class CookieShare
{
public:
    // Joins the transfer to the jar and turns its cookie engine on.
    static void attach(CURL* easy);
    // Every cookie the jar holds now.
    static std::vector<CookieInfo> cookies();
    // Puts the cookies into the jar (an expired one removes its match).
    static void add(const std::vector<CookieInfo>& cookies);
    // Forgets every cookie: a player logging out, or a test starting clean.
    static void clear();
};

} // namespace kite::network
