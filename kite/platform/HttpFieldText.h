#pragma once

#include <string>

namespace kite::network {

// What may stand in a request's method and header fields: text a script or a server hands in is
// checked here before it reaches the wire, so that it cannot start a field or a request of its own.
class HttpFieldText
{
public:
    // A method or field name: one or more of the characters HTTP allows in a token.
    static bool isToken(const std::string& text);
    // A field value (or any text put in a header line): no CR, LF or NUL.
    static bool isValue(const std::string& text);
    // A whole line "Name: value" (or "Name;"): a token before the first ":" or ";", a value after.
    static bool isHeaderLine(const std::string& line);
};

} // namespace kite::network
