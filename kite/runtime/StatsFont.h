#pragma once

namespace kite {

// The built-in statistics font: a PNG of 12 x 32 glyph cells starting at ".", drawn by
// tools/stats-font at build time.
const unsigned char* getFPSImageData();
unsigned int getFPSImageDataLength();

} // namespace kite
