#pragma once

#include "kite/particle3d/Particle3DRender.h"

#include <string>

namespace kite {

class PUParticle3D;

// Render of a scripted system, which also prepares with the system and sees every live particle
// in every update.
class PURender : public Particle3DRender
{
public:
    virtual void prepare() {}
    virtual void unPrepare() {}
    virtual void updateRender(PUParticle3D* particle, float deltaTime, bool firstParticle) {}
    // A new, autoreleased render of the same class and settings.
    virtual PURender* clone() = 0;
    virtual void copyAttributesTo(PURender* render);

    // A render that turns its particles itself; the system then leaves its parent's rotation out.
    bool isAutoRotate() const { return _autoRotate; }
    const std::string& getRenderType() const { return _renderType; }
    void setRenderType(const std::string& renderType) { _renderType = renderType; }

protected:
    // Clears `renderData` in every particle of every pool of the system, so that a render deleting
    // its records leaves no particle pointing at one.
    void forgetParticleRecords();

    bool _autoRotate = false;
    std::string _renderType;
};

} // namespace kite
