#pragma once

#include "kite/particle3d/pu/PUParticle3DEntityRender.h"

namespace kite {

// Draws every particle as a box of its width, height and depth, its texture laid over the faces
// from one picture and turned with the particle's z rotation.
class PUParticle3DBoxRender : public PUParticle3DEntityRender
{
public:
    // With the texture of that file, or coloured only when it does not load.
    static PUParticle3DBoxRender* create(const std::string& texFile = "");

    void render(Renderer* renderer, const Mat4& transform,
                ParticleSystem3D* particleSystem) override;
    PURender* clone() override;

private:
    PUParticle3DBoxRender() = default;
};

} // namespace kite
