#pragma once

namespace kite {

// The particle presets' built-in texture: a PNG of a 32 x 32 white dot whose alpha falls off
// radially, drawn by tools/fire-texture at build time.
const unsigned char* getFirePngData();
unsigned int getFirePngDataLength();

} // namespace kite
