// Feeds text as a server sends it, in pieces, to the WebSocket's UTF-8 check: its verdict must be
// the one a plain decoder gives, character by character as RFC 3629 defines them, wherever the
// pieces are cut. The first input byte picks the size of the pieces.
#include "kite/network/Utf8Checker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Decodes each character whole and checks its value: the form the checker's byte ranges stand
// for.
bool decodes(const uint8_t* text, size_t length)
{
    for (size_t at = 0; at < length;)
    {
        const uint8_t lead = text[at];
        const size_t size = lead < 0x80         ? 1
                            : lead >> 5 == 0x6  ? 2
                            : lead >> 4 == 0xE  ? 3
                            : lead >> 3 == 0x1E ? 4
                                                : 0;
        if (size == 0 || length - at < size)
            return false;
        uint32_t value = size == 1 ? lead : lead & (0x7F >> size);
        for (size_t i = 1; i < size; ++i)
        {
            if (text[at + i] >> 6 != 0x2)
                return false;
            value = value << 6 | (text[at + i] & 0x3F);
        }
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[size] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        at += size;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = data[0] % 16 + 1;
    const auto* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    kite::network::Utf8Checker checker;
    bool taken = true;
    for (size_t at = 0; at < length; at += piece)
        taken = checker.take(text + at, std::min(piece, length - at)) && taken;
    const bool checked = checker.finish() && taken;
    if (checked != decodes(data + 1, length)
        || checked != kite::network::Utf8Checker::isText(text, length))
        std::abort();
    return 0;
}
