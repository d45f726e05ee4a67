#pragma once

namespace spine {

// A colour of four floats in [0, 1]; white by default.
struct spColor
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

} // namespace spine
