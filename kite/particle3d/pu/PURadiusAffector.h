#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// An affector between neighbouring particles that so far only holds, and copies, the radius it
// would look within; it changes no particle.
class PURadiusAffector : public PUAffector
{
public:
    void copyAttributesTo(PUAffector* affector) override;

    float getRadius() const { return _radius; }
    void setRadius(float radius) { _radius = radius; }

private:
    float _radius = 100.0f;
};

} // namespace kite
