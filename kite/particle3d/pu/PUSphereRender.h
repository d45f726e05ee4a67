#pragma once

#include "kite/particle3d/pu/PUParticle3DEntityRender.h"

#include <vector>

namespace kite {

// Draws every particle as a sphere of its width, turned by its orientation, the texture wrapped
// around it and turned with the particle's z rotation.
class PUSphereRender : public PUParticle3DEntityRender
{
public:
    // With the texture of that file, or coloured only when it does not load.
    static PUSphereRender* create(const std::string& texFile = "");

    void render(Renderer* renderer, const Mat4& transform,
                ParticleSystem3D* particleSystem) override;
    PURender* clone() override;
    void copyAttributesTo(PURender* render) override;

private:
    PUSphereRender() = default;
    // The unit sphere's vertices and its triangles, counted from its first vertex.
    void buildTemplate();

    unsigned short _numberOfRings = 16;
    unsigned short _numberOfSegments = 16;
    std::vector<PUVertex> _vertexTemplate;
    std::vector<uint16_t> _indexTemplate;
};

} // namespace kite
