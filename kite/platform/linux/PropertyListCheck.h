#pragma once

#include <cstddef>

namespace kite {

// Screens property-list bytes before the parser sees them. The parser recurses once per nesting
// level and overflows the stack on deeply nested lists, and it aborts on a binary-list key that
// holds a NUL character; both can come from a damaged or hostile file, so such lists are refused
// here instead.
class PropertyListCheck
{
public:
    // Deeper than any list the engine reads (sprite sheets and the like nest a few levels).
    static constexpr size_t MAX_DEPTH = 512;

    // Null when the bytes may be handed to the parser, else why they may not.
    static const char* refusal(const char* bytes, size_t size);

private:
    static const char* refusalOfXml(const char* bytes, size_t size);
    static const char* refusalOfBinary(const unsigned char* bytes, size_t size);
};

} // namespace kite
