#pragma once

#include <cstddef>
#include <string>

namespace kite {

class SAXDelegator;

// Event-style XML parsing: a document is parsed whole, then walked depth-first in document order,
// and every element start, element end and text node (CDATA included) becomes a call on the
// delegate. A document that does not parse makes no delegate call at all.
class SAXParser
{
public:
    // Always true; the document's own encoding is used.
    bool init(const char* encoding);
    void setDelegator(SAXDelegator* delegator) { _delegator = delegator; }
    SAXDelegator* getDelegator() const { return _delegator; }

    // Parses exactly `length` bytes, which need not end in NUL. False, with a log line naming the
    // error (and `origin`, the file the bytes came from, when given), when the bytes are not a
    // well-formed document.
    bool parse(const char* bytes, size_t length, const std::string& origin = std::string());
    // Parses the file found by the file utilities' search; false, after one line naming the file,
    // when it cannot be read.
    bool parse(const std::string& filename);

private:
    SAXDelegator* _delegator = nullptr;
};

} // namespace kite
