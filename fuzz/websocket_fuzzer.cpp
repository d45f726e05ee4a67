// Feeds a WebSocket URL, as a script or a server's page may give any, to the client's parsing: the
// address it yields must hold no byte the URL did not, a port within range, and a path that
// starts with '/'. The frames and the opening answer are the library's to read.
#include "kite/network/WebSocket.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string url(reinterpret_cast<const char*>(data), size);
    const kite::network::WebSocket::Address address = kite::network::WebSocket::parseUrl(url);
    if (address.port < 0 || address.port > 65535 || address.path.empty() || address.path[0] != '/'
        || address.host.size() > url.size() || address.path.size() > url.size() + 1)
        std::abort();
    return 0;
}
