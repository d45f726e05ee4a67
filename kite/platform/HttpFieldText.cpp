/*
 * Checks text byte by byte before it goes into an HTTP request, and changes nothing in it. A
 * header line has to pass both checks, its name as a token and the whole line as a value.
 */
#include "kite/platform/HttpFieldText.h"

#include <cstring>

namespace kite::network {

bool HttpFieldText::isToken(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z')
                                  || (byte >= 'A' && byte <= 'Z');
        // strchr finds the terminator for a zero byte: it is checked first.
        if (!alphanumeric && (byte == 0 || std::strchr("!#$%&'*+-.^_`|~", byte) == nullptr))
            return false;
    }
    return true;
}

bool HttpFieldText::isValue(const std::string& text)
{
    // The explicit length 3 keeps the zero byte in the search set, which a plain literal would
    // lose.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool HttpFieldText::isHeaderLine(const std::string& line)
{
    const size_t end = line.find_first_of(":;");
    return end != std::string::npos && isToken(line.substr(0, end)) && isValue(line);
}

} // namespace kite::network
