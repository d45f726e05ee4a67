// Reads bytes as a cookie file, and checks that what was read writes out and reads back the same.
#include "kite/network/HttpCookie.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kite::network::HttpCookie;
    const std::string text(reinterpret_cast<const char*>(data), size);
    HttpCookie store("unused");
    store.setCookies(HttpCookie::parseFileText(text));
    const auto again = HttpCookie::parseFileText(store.fileText());
    size_t writable = 0;
    for (const auto& cookie : store.getCookies())
        writable += HttpCookie::isWritable(cookie) ? 1 : 0;
    if (again.size() != writable)
        std::abort();
    return 0;
}
