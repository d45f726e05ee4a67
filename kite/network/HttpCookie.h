#pragma once

#include "kite/network/CookieInfo.h"

#include <string>
#include <vector>

namespace kite::network {

// The HTTP client's cookies kept across runs: the cookies of the process-wide cookie share (which
// decides what goes to which URL), and their file in the Netscape cookie-file format. A cookie is
// known by its domain, path and name. Not locked: the client guards it.
class HttpCookie
{
public:
    explicit HttpCookie(std::string cookieFileName);

    const std::string& getCookieFileName() const { return _cookieFileName; }
    const std::vector<CookieInfo>& getCookies() const { return _cookies; }

    // The first cookie, in list order, whose domain occurs in the URL's text; null when none. A
    // cookie with an empty domain matches every URL.
    const CookieInfo* getMatchCookie(const std::string& url) const;
    // Replaces the cookie of the same domain, path and name, or appends it; a cookie whose expiry
    // has passed removes that entry instead.
    void updateOrAddCookie(const CookieInfo& cookie);
    // The whole list at once, as the cookie share now holds it.
    void setCookies(std::vector<CookieInfo> cookies) { _cookies = std::move(cookies); }

    // Loads the cookie file when there is one; a line that is not a cookie is logged and skipped.
    // False when the file exists and cannot be read.
    bool readFile();
    // Replaces the cookie file whole, readable by its owner only. A cookie that a TAB, CR or LF
    // would break into more fields or lines is left out, with a log line naming it. False, writing
    // nothing, when what stands at the path is no regular file of a cookie file's size.
    bool writeFile() const;

    // The file's text: the header, then one line per cookie that can be written.
    std::string fileText() const;
    // Reads the cookies of a cookie file's text, skipping comments and blank lines; a line that is
    // not a cookie is logged and skipped.
    static std::vector<CookieInfo> parseFileText(const std::string& text);
    // One line of seven TAB-separated fields (the last, the value, may hold more TABs, as libcurl
    // writes them); false for anything else.
    static bool parseLine(const std::string& line, CookieInfo* cookie);
    // The line a cookie takes, without its newline.
    static std::string formatLine(const CookieInfo& cookie);
    // False for a cookie whose fields hold a TAB, CR or LF.
    static bool isWritable(const CookieInfo& cookie);

private:
    std::string _cookieFileName;
    std::vector<CookieInfo> _cookies;
};

} // namespace kite::network
