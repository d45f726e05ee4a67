/*
 * Builds the status and fields of one response from header lines fed one at a time. A status line
 * wipes what earlier lines left, and each later line adds a field or extends one, so lines must
 * come in order of arrival. The text form is rebuilt from that state on request, with the standard
 * reason preferred to the server's.
 */
#include "kite/network/HttpResponseHeaders.h"

#include <strings.h>

#include <cstdlib>

namespace kite::network {

namespace {

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Blank text has no first character to cut from: substr at npos would throw.
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

bool HttpResponseHeaders::addLine(const char* data, size_t size)
{
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // Tested before the colon search, since a reason phrase may itself hold a colon.
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        startResponse(line);
        return true;
    }
    const size_t colon = line.find(':');
    // The blank line that ends a header block has no colon and is dropped here.
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string name = trimmed(line.substr(0, colon));
    const std::string value = trimmed(line.substr(colon + 1));
    if (name.empty())
        return false;
    for (auto& field : _fields)
    {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
        {
            // The first spelling of the name stays: "Vary: A" then "vary: B" gives "Vary" with "A,
            // B".
            field.second += ", " + value;
            return false;
        }
    }
    _fields.emplace_back(name, value);
    return false;
}

void HttpResponseHeaders::startResponse(const std::string& statusLine)
{
    // Cleared before parsing, so a status line without a usable code leaves code 0 and no reason,
    // never the previous response's.
    _fields.clear();
    _statusCode = 0;
    _serverReason.clear();
    const size_t codeStart = statusLine.find(' ');
    if (codeStart == std::string::npos)
        return;
    char* end = nullptr;
    const long code = std::strtol(statusLine.c_str() + codeStart + 1, &end, 10);
    // strtol leaves `end` at its start when it finds no number.
    if (end == statusLine.c_str() + codeStart + 1 || code < 0 || code > 999)
        return;
    _statusCode = code;
    // `end` stands just past the code: "HTTP/1.1 404 Not Here" leaves " Not Here", while "HTTP/2
    // 200" leaves an empty reason.
    _serverReason = trimmed(end);
}

std::string HttpResponseHeaders::statusString() const
{
    if (_statusCode == 200)
        return "OK";
    const char* reason = reasonPhrase(_statusCode);
    return reason != nullptr ? reason : _serverReason;
}

std::string HttpResponseHeaders::headerText() const
{
    // The version is fixed whatever the server spoke; with no reason known, the line ends in a
    // space after the code.
    std::string text = "HTTP/1.1 " + std::to_string(_statusCode) + ' ' + statusString();
    for (const auto& field : _fields)
        text += '\n' + field.first + ": " + field.second;
    return text;
}

// The phrases are literals, so the pointer stays valid for the whole run.
const char* HttpResponseHeaders::reasonPhrase(long code)
{
    switch (code)
    {
    case 100:
        return "Continue";
    case 101:
        return "Switching Protocols";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 203:
        return "Non-Authoritative Information";
    case 204:
        return "No Content";
    case 205:
        return "Reset Content";
    case 206:
        return "Partial Content";
    case 300:
        return "Multiple Choices";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 305:
        return "Use Proxy";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 402:
        return "Payment Required";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 407:
        return "Proxy Authentication Required";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 411:
        return "Length Required";
    case 412:
        return "Precondition Failed";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 416:
        return "Range Not Satisfiable";
    case 417:
        return "Expectation Failed";
    case 421:
        return "Misdirected Request";
    case 422:
        return "Unprocessable Content";
    case 426:
        return "Upgrade Required";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    case 505:
        return "HTTP Version Not Supported";
    default:
        // Null sends statusString to the server's own reason, as for 418.
        return nullptr;
    }
}

} // namespace kite::network
