/*
 * Builds eight vertices per live particle on the CPU, places them around the particle's position,
 * and hands them to the shared drawing code with a fixed index pattern. The vertex array is
 * refilled on every visible frame, because the drawing step may premultiply its colours in place.
 */
#include "kite/particle3d/pu/PUParticle3DBoxRender.h"

#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

namespace {

// Corner signs (x, y, z) of a box's eight vertices and where each sits in the texture.
struct BoxCorner
{
    float x, y, z, u, v;
};

// The order matters, since BOX_INDICES refers to these rows: 0 to 3 lie at z = +1 and 4 to 7 at z
// = -1. Triangle 0, 1, 2 runs counter-clockwise seen from +z, which back-face culling relies on.
const BoxCorner BOX_CORNERS[8] = {
    {-1, -1, 1, 0.0f, 0.75f}, {1, -1, 1, 0.0f, 0.25f}, {1, 1, 1, 0.5f, 0.25f},
    {-1, 1, 1, 0.5f, 0.75f},  {1, -1, -1, 0.0f, 0.0f}, {-1, -1, -1, 0.0f, 1.0f},
    {-1, 1, -1, 0.5f, 1.0f},  {1, 1, -1, 0.5f, 0.0f},
};

// The twelve triangles of one box, counted from its first vertex.
const std::vector<uint16_t> BOX_INDICES = {0, 2, 3, 0, 1, 2, 1, 7, 2, 1, 4, 7, 4, 6, 7, 4, 5, 6,
                                           5, 3, 6, 5, 0, 3, 3, 7, 6, 3, 2, 7, 5, 1, 0, 5, 4, 1};

} // namespace

PUParticle3DBoxRender* PUParticle3DBoxRender::create(const std::string& texFile)
{
    return readied(new PUParticle3DBoxRender(), "Box", texFile);
}

void PUParticle3DBoxRender::render(Renderer* renderer, const Mat4& transform,
                                   ParticleSystem3D* particleSystem)
{
    const auto& live = particleSystem->getParticlePool().getActiveList();
    if (!_isVisible || live.empty())
        return;
    const Mat4 cameraToWorld = passCameraToWorld(renderer);
    const Vec3 backward(cameraToWorld.m[8], cameraToWorld.m[9], cameraToWorld.m[10]);

    const size_t count = live.size();
    // The array only grows; vertices past count * 8 are left from earlier frames and are not
    // drawn.
    if (_vertices.size() < count * 8)
        _vertices.resize(count * 8);
    size_t v = 0;
    for (Particle3D* base : live)
    {
        auto* particle = static_cast<PUParticle3D*>(base);
        const Vec3 half(particle->width * 0.5f, particle->height * 0.5f, particle->depth * 0.5f);
        // The texture turns with the particle about the camera's backward axis.
        const Quaternion spin(backward, particle->zRotation);
        for (const BoxCorner& corner : BOX_CORNERS)
        {
            // The turn is about the texture's origin, not its centre: with the backward axis along
            // z, a half turn takes (0.5, 0.25) to (-0.5, -0.25).
            const Vec3 uv = rotated(spin, Vec3(corner.u, corner.v, 0));
            _vertices[v++] = {particle->position
                                  + Vec3(corner.x * half.x, corner.y * half.y, corner.z * half.z),
                              Vec2(uv.x, uv.y), particle->color};
        }
    }
    issueDraw(renderer, transform, count, 8, BOX_INDICES);
}

PURender* PUParticle3DBoxRender::clone()
{
    // The clone loads the texture by name and builds its own buffers rather than sharing these.
    PUParticle3DBoxRender* render = create(_texFile);
    if (render)
        copyAttributesTo(render);
    return render;
}

} // namespace kite
