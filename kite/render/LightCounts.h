#pragma once

#include <cstdint>

namespace kite {

struct FrameState;

// How many directional, point and spot lights a lit draw takes: what a lit program is compiled
// for, so that its shaders loop over the lights the scene has and no others.
struct LightCounts
{
    int directional = 0;
    int point = 0;
    int spot = 0;

    // The enabled lights of the pass that reach a light mask, each kind up to the configured
    // maximum a lit program holds.
    static LightCounts reaching(const FrameState& frame, std::uint32_t lightMask);
    // The configured maxima: what the lit programs under their plain keys hold.
    static LightCounts configuredMaxima();

    bool operator==(const LightCounts& other) const
    {
        return directional == other.directional && point == other.point && spot == other.spot;
    }
    bool operator!=(const LightCounts& other) const { return !(*this == other); }
};

} // namespace kite
