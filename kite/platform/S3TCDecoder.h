#pragma once

#include "kite/platform/BlockDecoding.h"

namespace kite {

// Decodes one DXT1 (kind COLOR), DXT3 (EXPLICIT_ALPHA) or DXT5 (INTERPOLATED_ALPHA) level into
// width × height RGBA8888 pixels, red first. `encoded` holds ⌈width/4⌉ × ⌈height/4⌉ blocks.
void s3tcDecode(const unsigned char* encoded, unsigned char* decoded, int width, int height,
                BlockKind kind);

} // namespace kite
