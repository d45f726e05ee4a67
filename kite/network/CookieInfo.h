#pragma once

#include <string>

namespace kite::network {

// One cookie as a line of a cookie file holds it.
struct CookieInfo
{
    // As the server gave it; a leading "#HttpOnly_" marks a cookie scripts of a page may not read.
    std::string domain;
    // Whether subdomains match too.
    bool tailmatch = false;
    std::string path;
    // Sent over secure connections only.
    bool secure = false;
    std::string name;
    std::string value;
    // Whole seconds since 1970 in decimal; "0" for a cookie that ends with the session.
    std::string expires;
};

} // namespace kite::network
