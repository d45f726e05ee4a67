/*
 * Turns text into an image in three stages, base64 to compressed bytes to image file to pixels,
 * and derives a cache key from the same text. A stage that fails logs its own line and returns
 * null, and the buffers of earlier stages are freed on every way out.
 */
#include "kite/particles/EmbeddedParticleImage.h"

#include "kite/platform/Image.h"
#include "kite/runtime/Base64.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ZipUtils.h"

#include <xxhash.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kite {

namespace {

// The decoders hand back raw blocks that are released with free, so the default delete of
// unique_ptr would not match them.
struct FreeDeleter
{
    void operator()(unsigned char* block) const { free(block); }
};
using Block = std::unique_ptr<unsigned char, FreeDeleter>;

} // namespace

Image* EmbeddedParticleImage::decode(const std::string& base64Text)
{
    // The length is narrowed to unsigned int for the decoder below; a longer text would be cut
    // silently by that cast.
    if (base64Text.size() > UINT_MAX)
    {
        log("ParticleSystem: the embedded image's text is too long");
        return nullptr;
    }
    unsigned char* decodedBytes = nullptr;
    const int decodedLength =
        base64Decode(reinterpret_cast<const unsigned char*>(base64Text.data()),
                     static_cast<unsigned int>(base64Text.size()), &decodedBytes);
    // Ownership is taken before the length is tested, so a block handed back along with a failure
    // is freed too.
    Block decoded(decodedBytes);
    if (decodedLength <= 0)
    {
        log("ParticleSystem: the embedded image is not valid base64");
        return nullptr;
    }

    unsigned char* inflatedBytes = nullptr;
    const ssize_t inflatedLength = ZipUtils::inflateMemoryWithLimit(
        decoded.get(), decodedLength, &inflatedBytes, MAX_INFLATED_BYTES);
    Block inflated(inflatedBytes);
    if (inflatedLength <= 0)
    {
        log("ParticleSystem: the embedded image is not a whole gzip or zlib stream of at most %zu "
            "bytes",
            MAX_INFLATED_BYTES);
        return nullptr;
    }

    auto* image = new Image();
    bool decodedImage = false;
    {
        // The side limit lasts only for this block, so images decoded elsewhere afterwards are not
        // held to it.
        Image::SideLimitScope limit(MAX_SIDE);
        decodedImage = image->initWithImageData(inflated.get(), inflatedLength);
    }
    if (!decodedImage)
    {
        log("ParticleSystem: the embedded bytes are not an image with sides of at most %d pixels",
            MAX_SIDE);
        // Drops the reference that new gave, as no caller will receive this image.
        image->release();
        return nullptr;
    }
    return image;
}

std::string EmbeddedParticleImage::cacheKeyFor(const std::string& base64Text)
{
    // The prefix has 21 characters and the hash is padded to 16 hex digits, so with the terminator
    // 38 of the 64 bytes are used. The fixed seed gives equal texts equal keys.
    char key[64];
    snprintf(key, sizeof(key), "/__particleImageData/%016llx",
             static_cast<unsigned long long>(XXH64(base64Text.data(), base64Text.size(), 0)));
    return key;
}

} // namespace kite
