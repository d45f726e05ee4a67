#pragma once

#include <cstdint>

namespace kite::detail {

// An opacity or colour channel from a value computed in float: truncated toward zero, and only the
// low 8 bits kept, so a value past 255 (a tint by a large delta) wraps instead of clamping.
inline uint8_t channelValue(float value)
{
    return static_cast<uint8_t>(static_cast<int>(value));
}

} // namespace kite::detail
