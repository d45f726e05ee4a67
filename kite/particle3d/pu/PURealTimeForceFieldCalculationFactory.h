#pragma once

#include "kite/particle3d/pu/PUForceFieldCalculationFactory.h"

namespace kite {

// Samples the noise at every request: the force along each axis is the noise a step ahead less the
// noise a step behind.
class PURealTimeForceFieldCalculationFactory : public PUForceFieldCalculationFactory
{
public:
    void generate(unsigned int forceFieldSize, uint16_t octaves, double frequency, double amplitude,
                  double persistence, const Vec3& worldSize) override;
    void determineForce(const Vec3& position, Vec3& force, float delta) override;
};

} // namespace kite
