// Inflates gzip and zlib streams and KTZ containers, plain and enciphered.
#include "fuzz/FuzzKeys.h"
#include "kite/runtime/ZipUtils.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A small ceiling keeps each run short; the engine's own ceiling is only larger.
    kite::ZipUtils::setInflateLimit(4 << 20);
    kite::ZipUtils::setKTZKey(kite::fuzz::kKTZKey);
    const auto length = static_cast<ssize_t>(size);

    unsigned char* out = nullptr;
    if (kite::ZipUtils::isKTZBuffer(data, length))
    {
        kite::ZipUtils::inflateKTZBuffer(data, length, &out);
        std::free(out);
        out = nullptr;
    }
    // A one-byte first block makes the output grow through every doubling.
    ssize_t outLength = 0;
    kite::ZipUtils::inflateMemoryWithHint(data, length, &out, &outLength, 1);
    std::free(out);
    return 0;
}
