// Feeds text as a server sends it, in pieces, to the WebSocket's UTF-8 check: its verdict must be
// the engine's strict UTF-8 reader's, wherever the pieces are cut. The first input byte picks the
// size of the pieces.
#include "kite/network/Utf8Checker.h"
#include "kite/runtime/ConvertUTF.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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
    const auto* first = reinterpret_cast<const kite::UTF8*>(text);
    if (checked != kite::isLegalUTF8Range(&first, first + length)
        || checked != kite::network::Utf8Checker::isText(text, length))
        std::abort();
    return 0;
}
