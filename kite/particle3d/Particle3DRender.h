#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec3.h"

namespace kite {

class ParticleSystem3D;
class Renderer;

// Turns the live particles of a 3D particle system into draw commands once per frame.
class Particle3DRender : public Ref
{
public:
    // `transform` is the system node's transform as its draw was given it.
    virtual void render(Renderer* renderer, const Mat4& transform,
                        ParticleSystem3D* particleSystem) = 0;
    virtual void notifyStart() { _isVisible = true; }
    virtual void notifyStop() { _isVisible = false; }
    virtual void notifyRescaled(const Vec3& scale) { _rendererScale = scale; }
    virtual void setDepthTest(bool isDepthTest) { _depthTest = isDepthTest; }
    virtual void setDepthWrite(bool isDepthWrite) { _depthWrite = isDepthWrite; }

    // Set by the system that holds the render; not owned.
    void setParticleSystem(ParticleSystem3D* system) { _particleSystem = system; }
    ParticleSystem3D* getParticleSystem() const { return _particleSystem; }
    bool isVisible() const { return _isVisible; }
    const Vec3& getRendererScale() const { return _rendererScale; }
    bool isDepthTest() const { return _depthTest; }
    bool isDepthWrite() const { return _depthWrite; }

protected:
    ParticleSystem3D* _particleSystem = nullptr;
    bool _isVisible = true;
    Vec3 _rendererScale{1.0f, 1.0f, 1.0f};
    bool _depthTest = true;
    bool _depthWrite = false;
};

} // namespace kite
