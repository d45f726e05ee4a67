#include "kite/network/CookieShare.h"

#include "kite/platform/CurlTransferSettings.h"
#include "kite/network/HttpCookie.h"

#include <mutex>

namespace kite::network {

namespace {

// libcurl asks for one lock per kind of shared data.
std::mutex shareLocks[CURL_LOCK_DATA_LAST];

void lockShare(CURL*, curl_lock_data data, curl_lock_access, void*)
{
    shareLocks[data].lock();
}

void unlockShare(CURL*, curl_lock_data data, void*)
{
    shareLocks[data].unlock();
}

// Made on first use and kept for the process: transfers of any client may use it until exit.
CURLSH* share()
{
    static CURLSH* const handle = [] {
        CurlTransferSettings::initializeOnce();
        CURLSH* made = curl_share_init();
        curl_share_setopt(made, CURLSHOPT_LOCKFUNC, lockShare);
        curl_share_setopt(made, CURLSHOPT_UNLOCKFUNC, unlockShare);
        curl_share_setopt(made, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        return made;
    }();
    return handle;
}

// A transfer that never runs, to reach the jar through.
CurlEasyHandle jarHandle()
{
    CurlEasyHandle easy(curl_easy_init());
    if (easy)
        CookieShare::attach(easy.get());
    return easy;
}

} // namespace

void CookieShare::attach(CURL* easy)
{
    curl_easy_setopt(easy, CURLOPT_SHARE, share());
    // An empty file name turns the cookie engine on without reading any file.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
}

std::vector<CookieInfo> CookieShare::cookies()
{
    std::vector<CookieInfo> found;
    auto easy = jarHandle();
    curl_slist* lines = nullptr;
    if (!easy || curl_easy_getinfo(easy.get(), CURLINFO_COOKIELIST, &lines) != CURLE_OK)
        return found;
    for (curl_slist* line = lines; line != nullptr; line = line->next)
    {
        CookieInfo cookie;
        if (HttpCookie::parseLine(line->data, &cookie))
            found.push_back(std::move(cookie));
    }
    curl_slist_free_all(lines);
    return found;
}

void CookieShare::add(const std::vector<CookieInfo>& cookies)
{
    auto easy = jarHandle();
    if (!easy)
        return;
    for (const CookieInfo& cookie : cookies)
    {
        if (HttpCookie::isWritable(cookie))
            curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST,
                             HttpCookie::formatLine(cookie).c_str());
    }
}

void CookieShare::clear()
{
    auto easy = jarHandle();
    if (easy)
        curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
}

} // namespace kite::network
