#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUSimpleSpline.h"

namespace kite {

// Moves particles along a path over their lives: each traces the path's shape from where it was
// emitted and reaches its end when it dies.
class PUPathFollower : public PUAffector
{
public:
    static PUPathFollower* create() { return createAutoreleased<PUPathFollower>(); }
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    void addPoint(const Vec3& point) { _spline.addPoint(point); }
    void clearPoints() { _spline.clear(); }
    unsigned int getNumPoints() const { return _spline.getNumPoints(); }
    const Vec3& getPoint(unsigned int index) const { return _spline.getPoint(index); }

private:
    PUSimpleSpline _spline;
};

} // namespace kite
