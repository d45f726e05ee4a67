#pragma once

#include "kite/platform/BlockDecoding.h"

namespace kite {

// Decodes one ATC RGB (kind COLOR), ATC explicit alpha (EXPLICIT_ALPHA) or ATC interpolated alpha
// (INTERPOLATED_ALPHA) level into width × height RGBA8888 pixels, red first. `encoded` holds
// ⌈width/4⌉ × ⌈height/4⌉ blocks.
void atitcDecode(const unsigned char* encoded, unsigned char* decoded, int width, int height,
                 BlockKind kind);

} // namespace kite
