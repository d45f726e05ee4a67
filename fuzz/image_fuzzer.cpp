// Decodes image bytes from memory, as the texture cache does with a game's image files. Built once
// per format, each program starting from seeds of its own format.
#include "kite/platform/Image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The side limit of a common device, not of the largest, and a pixel count below the player's:
    // a header of a few bytes may ask for that much, and a quarter of a gigabyte per input would
    // leave little time for the decoders. Both are the checks the player makes.
    kite::Image::setMaxTextureSize(4096);
    kite::Image::setMaxPixels(2048 * 2048);
    auto* image = new kite::Image();
    image->initWithImageData(data, static_cast<ssize_t>(size));
    image->release();
    return 0;
}
