#pragma once

#include <cstdint>

namespace kite::test {

// Colours as readPixelRGBA gives them, 0xRRGGBBAA.
constexpr std::uint32_t kOpaqueBlack = 0x000000FFu;

} // namespace kite::test
