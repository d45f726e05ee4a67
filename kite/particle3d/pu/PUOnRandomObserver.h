#pragma once

#include "kite/particle3d/pu/PUObserver.h"

namespace kite {

// Draws once per update and fires, for no particle, when the draw exceeds the threshold.
class PUOnRandomObserver : public PUObserver
{
public:
    static PUOnRandomObserver* create() { return createAutoreleased<PUOnRandomObserver>(); }

    void preUpdateObserver(float deltaTime) override;
    void updateObserver(PUParticle3D* particle, float deltaTime, bool firstParticle) override {}
    bool observe(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUObserver* observer) override;

    float getThreshold() const { return _threshold; }
    void setThreshold(float threshold) { _threshold = threshold; }

private:
    float _threshold = 0.5f;
};

} // namespace kite
