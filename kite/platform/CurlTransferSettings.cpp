#include "kite/platform/CurlTransferSettings.h"

#include <mutex>

namespace kite::network {

void CurlTransferSettings::initializeOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransferSettings::applySafeDefaults(CURL* easy, const std::string& url)
{
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A transfer that starts over TLS may only be redirected to TLS: the first hop down to plain
    // http fails the transfer, so no later hop can come back up either.
    const bool startsSecure = curl_strnequal(url.c_str(), "https:", 6) != 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, startsSecure ? "https" : "http,https");
}

void CurlTransferSettings::applyAuthority(CURL* easy, const std::string& pinnedPem)
{
    if (pinnedPem.empty())
        return;
    curl_blob blob;
    blob.data = const_cast<char*>(pinnedPem.data());
    blob.len = pinnedPem.size();
    blob.flags = CURL_BLOB_COPY;
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    // The system's folder of authorities would otherwise still be searched.
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
}

} // namespace kite::network
