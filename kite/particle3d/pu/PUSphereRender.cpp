/*
 * Builds one unit sphere on the first draw that needs it, then writes a turned, sized and coloured
 * copy of it into the vertex buffer for each live particle. The triangle indices are shared by all
 * copies, and issueDraw receives the sphere count and the vertices per sphere along with them. A
 * clone copies the ring and segment counts but not the built template.
 */
#include "kite/particle3d/pu/PUSphereRender.h"

#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUParticle3D.h"

#include <cmath>

namespace kite {

PUSphereRender* PUSphereRender::create(const std::string& texFile)
{
    return readied(new PUSphereRender(), "Sphere", texFile);
}

void PUSphereRender::buildTemplate()
{
    const float ringStep = static_cast<float>(M_PI / _numberOfRings);
    const float segmentStep = static_cast<float>(2.0 * M_PI / _numberOfSegments);
    uint16_t vertex = 0;
    for (unsigned ring = 0; ring <= _numberOfRings; ++ring)
    {
        const float radius = std::sin(ring * ringStep);
        const float y = std::cos(ring * ringStep);
        // The loop includes the last segment, which repeats the first one's place so that u can
        // run from 0 to a full 1 across the seam. With 16 rings and 16 segments this makes 17 * 17
        // = 289 vertices.
        for (unsigned segment = 0; segment <= _numberOfSegments; ++segment)
        {
            const Vec3 position(radius * std::sin(segment * segmentStep), y,
                                radius * std::cos(segment * segmentStep));
            const Vec2 uv(float(segment) / _numberOfSegments, 1.0f - float(ring) / _numberOfRings);
            _vertexTemplate.push_back({position, uv, Vec4(1, 1, 1, 1)});
            if (ring != _numberOfRings)
            {
                const uint16_t next = uint16_t(vertex + _numberOfSegments + 1);
                // Joins this ring to the next with two triangles. At the seam one of the pair has
                // two corners at practically the same point and covers no area, so the first and
                // last columns need no special case. Indices are 16 bits wide, which limits how
                // finely the sphere can be divided.
                _indexTemplate.insert(_indexTemplate.end(), {next, vertex, uint16_t(next - 1), next,
                                                             uint16_t(vertex + 1), vertex});
            }
            ++vertex;
        }
    }
}

void PUSphereRender::render(Renderer* renderer, const Mat4& transform,
                            ParticleSystem3D* particleSystem)
{
    const auto& live = particleSystem->getParticlePool().getActiveList();
    if (!_isVisible || live.empty())
        return;
    // Must come before perSphere is read, which would otherwise be zero on the first draw.
    if (_vertexTemplate.empty())
        buildTemplate();
    const Mat4 cameraToWorld = passCameraToWorld(renderer);
    // The third column of the camera matrix, its z axis in world space, serves as the axis of the
    // texture's turn.
    const Vec3 backward(cameraToWorld.m[8], cameraToWorld.m[9], cameraToWorld.m[10]);

    const size_t perSphere = _vertexTemplate.size();
    const size_t count = live.size();
    // The buffer only grows, so it may hold old vertices past the live ones; count tells the draw
    // how many spheres are current.
    if (_vertices.size() < count * perSphere)
        _vertices.resize(count * perSphere);
    size_t v = 0;
    for (Particle3D* base : live)
    {
        auto* particle = static_cast<PUParticle3D*>(base);
        // Only the width sizes a sphere. The turn and the size are one matrix per particle, and the
        // texture's turn one 2 x 2 map, so each vertex costs a few multiplications.
        const float radius = particle->width * 0.5f;
        Mat4 shape;
        Mat4::createRotation(particle->orientation, &shape);
        Mat4 spin;
        Mat4::createRotation(Quaternion(backward, particle->zRotation), &spin);
        const float* m = shape.m;
        const Vec3& centre = particle->position;
        for (const PUVertex& unit : _vertexTemplate)
        {
            // With width 4 the radius is 2, so the unit pole (0, 1, 0) lands 2 units from the
            // centre along the particle's own y axis.
            const Vec3 p = unit.position * radius;
            const Vec3 position(centre.x + m[0] * p.x + m[4] * p.y + m[8] * p.z,
                                centre.y + m[1] * p.x + m[5] * p.y + m[9] * p.z,
                                centre.z + m[2] * p.x + m[6] * p.y + m[10] * p.z);
            const Vec2 uv(spin.m[0] * unit.uv.x + spin.m[4] * unit.uv.y,
                          spin.m[1] * unit.uv.x + spin.m[5] * unit.uv.y);
            _vertices[v++] = {position, uv, particle->color};
        }
    }
    issueDraw(renderer, transform, count, int(perSphere), _indexTemplate);
}

PURender* PUSphereRender::clone()
{
    PUSphereRender* render = create(_texFile);
    // create may give null, and there is then nothing to copy into.
    if (render)
        copyAttributesTo(render);
    return render;
}

void PUSphereRender::copyAttributesTo(PURender* render)
{
    PURender::copyAttributesTo(render);
    auto* sphere = static_cast<PUSphereRender*>(render);
    sphere->_numberOfRings = _numberOfRings;
    sphere->_numberOfSegments = _numberOfSegments;
}

} // namespace kite
