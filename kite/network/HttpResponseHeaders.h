#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kite::network {

// The status and header fields of the last response of a transfer, fed the header lines as libcurl
// delivers them: a status line starts a new response (after a redirect or a "100 Continue"), so
// only the final response's fields remain.
class HttpResponseHeaders
{
public:
    // One line as delivered, with or without its CR LF. True when it starts a new response.
    bool addLine(const char* data, size_t size);

    long getStatusCode() const { return _statusCode; }
    // "OK" for 200; otherwise the standard reason of the code, or the server's own for a code
    // that has none.
    std::string statusString() const;
    // Fields in order of arrival; a repeated name (in any case) has one entry, its values joined
    // by ", ".
    const std::vector<std::pair<std::string, std::string>>& getFields() const { return _fields; }

    // "HTTP/1.1 <code> <status>", then "\n<name>: <value>" per field: no trailing newline.
    std::string headerText() const;

    // The standard reason phrase of a status code, or null.
    static const char* reasonPhrase(long code);

private:
    void startResponse(const std::string& statusLine);

    long _statusCode = 0;
    std::string _serverReason;
    std::vector<std::pair<std::string, std::string>> _fields;
};

} // namespace kite::network
