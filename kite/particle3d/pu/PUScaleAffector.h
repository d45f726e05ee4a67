#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorAttribute.h"

namespace kite {

// Grows or shrinks particles at rates per second, all three dimensions together or each on its
// own; a dimension never drops to zero, it stays at its last positive size.
class PUScaleAffector : public PUAffector
{
public:
    static PUScaleAffector* create() { return createAutoreleased<PUScaleAffector>(); }
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    // Each takes ownership and marks its rate as given.
    void setDynScaleX(PUDynamicAttribute* attribute);
    void setDynScaleY(PUDynamicAttribute* attribute);
    void setDynScaleZ(PUDynamicAttribute* attribute);
    void setDynScaleXYZ(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getDynScaleX() const { return _scales[X].get(); }
    PUDynamicAttribute* getDynScaleY() const { return _scales[Y].get(); }
    PUDynamicAttribute* getDynScaleZ() const { return _scales[Z].get(); }
    PUDynamicAttribute* getDynScaleXYZ() const { return _scales[XYZ].get(); }
    bool isSinceStartSystem() const { return _sinceStartSystem; }
    void setSinceStartSystem(bool sinceStartSystem) { _sinceStartSystem = sinceStartSystem; }

private:
    enum Rate
    {
        X = 0,
        Y = 1,
        Z = 2,
        XYZ = 3,
    };

    void setRate(Rate rate, PUDynamicAttribute* attribute);
    float rateAt(Rate rate, const PUParticle3D* particle) const;

    PUAffectorAttribute _scales[4]{PUAffectorAttribute(1.0f), PUAffectorAttribute(1.0f),
                                   PUAffectorAttribute(1.0f), PUAffectorAttribute(1.0f)};
    bool _scaleSet[4] = {false, false, false, false};
    bool _sinceStartSystem = false;
};

} // namespace kite
