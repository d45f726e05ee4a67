#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// A force held as a vector, added to each particle's direction or averaged with it.
class PUBaseForceAffector : public PUAffector
{
public:
    enum ForceApplication
    {
        FA_AVERAGE = 0,
        FA_ADD = 1,
    };

    void copyAttributesTo(PUAffector* affector) override;

    const Vec3& getForceVector() const { return _forceVector; }
    void setForceVector(const Vec3& forceVector) { _forceVector = forceVector; }
    ForceApplication getForceApplication() const { return _forceApplication; }
    void setForceApplication(ForceApplication application) { _forceApplication = application; }

protected:
    // Adds `change` to the direction, or with averaging moves the direction halfway to the force.
    void applyForce(PUParticle3D* particle, const Vec3& change) const;

    Vec3 _forceVector;
    Vec3 _scaledVector;
    ForceApplication _forceApplication = FA_ADD;
};

} // namespace kite
