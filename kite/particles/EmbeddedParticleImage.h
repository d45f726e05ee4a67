#pragma once

#include <cstddef>
#include <string>

namespace kite {

class Image;

// Decodes the image a particle plist carries in its own text: base64 of a gzip or zlib stream of an
// image file. The text comes from outside, so the work is bounded before anything large is
// allocated: the inflated bytes stay within MAX_INFLATED_BYTES and the image's sides, read from its
// header, within MAX_SIDE.
class EmbeddedParticleImage
{
public:
    static constexpr size_t MAX_INFLATED_BYTES = 8u * 1024u * 1024u;
    static constexpr int MAX_SIDE = 1024;

    // A new image (the caller releases it), or null with one log line naming the step that failed.
    static Image* decode(const std::string& base64Text);

    // The texture-cache key of an embedded image that has no texture name: made from the text, so
    // two different embedded pictures never share a cached texture.
    static std::string cacheKeyFor(const std::string& base64Text);
};

} // namespace kite
