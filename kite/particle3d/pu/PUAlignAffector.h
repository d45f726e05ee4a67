#pragma once

#include "kite/particle3d/pu/PUAffector.h"

namespace kite {

// Turns each particle towards the particle processed before it, and can stretch it to the gap.
class PUAlignAffector : public PUAffector
{
public:
    static PUAlignAffector* create() { return createAutoreleased<PUAlignAffector>(); }
    void firstParticleUpdate(PUParticle3D* particle, float deltaTime) override;
    void updatePUAffector(PUParticle3D* particle, float deltaTime) override;
    void copyAttributesTo(PUAffector* affector) override;

    bool isResize() const { return _resize; }
    void setResize(bool resize) { _resize = resize; }

private:
    bool _resize = false;
    // A particle of the system's pool, which lives as long as the system.
    PUParticle3D* _previousParticle = nullptr;
};

} // namespace kite
