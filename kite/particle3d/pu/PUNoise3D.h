#pragma once

#include <cstdint>

namespace kite {

// Improved Perlin noise in layers: each octave doubles the frequency and scales the weight by the
// persistence. Values are never negative.
class PUNoise3D
{
public:
    virtual ~PUNoise3D() = default;

    void initialise(uint16_t octaves, double frequency = 1.0, double amplitude = 1.0,
                    double persistence = 1.0);
    // 0 with no octaves.
    double noise(double x, double y, double z) const;
    // One layer: the absolute value of the noise at the point; 0 on every lattice point.
    double genNoise(double x, double y, double z) const;

private:
    int _permutation[512] = {};
    uint16_t _octaves = 2;
    double _frequency = 1.0;
    double _amplitude = 1.0;
    double _persistence = 1.0;
};

} // namespace kite
