#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace kite::network {

// An easy transfer that cleans itself up.
struct CurlEasyDeleter
{
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using CurlEasyHandle = std::unique_ptr<CURL, CurlEasyDeleter>;

// The one place where every libcurl transfer of the engine gets its settings, so that no transfer
// can forget to verify the server it talks to.
class CurlTransferSettings
{
public:
    // libcurl's global state, set up once per process before the first transfer thread starts.
    static void initializeOnce();

    // No signals (transfers run on worker threads); peer and host verification on; only http and
    // https; redirects followed (at most 10) to http or https, and never from https down to http.
    static void applySafeDefaults(CURL* easy, const std::string& url);

    // The authorities the server's chain must end in: the system's when `pinnedPem` is empty,
    // otherwise that certificate alone, with no fall-back to the system's.
    static void applyAuthority(CURL* easy, const std::string& pinnedPem);

    // The maximum number of redirects a transfer follows.
    static constexpr long kMaxRedirects = 10;
};

} // namespace kite::network
