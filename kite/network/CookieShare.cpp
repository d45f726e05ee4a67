#include "kite/network/CookieShare.h"

#include "kite/network/HttpCookie.h"
#include "kite/platform/CurlAdapter.h"

namespace kite::network {

std::vector<CookieInfo> CookieShare::cookies()
{
    std::vector<CookieInfo> found;
    for (const std::string& line : CurlCookieJar::lines())
    {
        CookieInfo cookie;
        if (HttpCookie::parseLine(line, &cookie))
            found.push_back(std::move(cookie));
    }
    return found;
}

void CookieShare::add(const std::vector<CookieInfo>& cookies)
{
    std::vector<std::string> lines;
    for (const CookieInfo& cookie : cookies)
    {
        if (HttpCookie::isWritable(cookie))
            lines.push_back(HttpCookie::formatLine(cookie));
    }
    CurlCookieJar::add(lines);
}

void CookieShare::clear()
{
    CurlCookieJar::clear();
}

} // namespace kite::network
