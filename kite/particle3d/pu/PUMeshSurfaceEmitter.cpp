/*
 * Loads a model, flattens it into a list of triangles and places new particles on them. build()
 * fills the list with the mesh's own scale and orientation already applied; the emitter's scale,
 * the system's orientation and the derived position are added per particle at emission. For each
 * particle initParticlePosition must run before initParticleDirection, because it may set the
 * direction itself and leaves a flag that tells the second call to keep it. Script keywords come
 * in through the translator at the end.
 */
#include "kite/particle3d/pu/PUMeshSurfaceEmitter.h"

#include "kite/3d/Bundle3D.h"
#include "kite/3d/MaterialDatas.h"
#include "kite/3d/MeshDatas.h"
#include "kite/3d/NodeDatas.h"
#include "kite/particle3d/pu/PUDynamicAttribute.h"
#include "kite/particle3d/pu/PUMeshSurfaceEmitterTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/platform/FileUtils.h"
#include "kite/render/GLProgram.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace kite {

namespace {

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size()
           && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool loadMeshes(const std::string& meshName, MeshDatas& meshes)
{
    std::string file = meshName;
    if (endsWith(file, ".mesh"))
        file = file.substr(0, file.size() - 5) + ".k3b";
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty())
        return false;
    // The .obj loader also delivers materials and nodes; both are dropped here, since just the
    // geometry is used.
    if (endsWith(file, ".obj"))
    {
        MaterialDatas materials;
        NodeDatas nodes;
        return Bundle3D::loadObj(meshes, materials, nodes, fullPath);
    }
    // The custom deleter returns the bundle through destroyBundle whichever of the two loads
    // fails.
    std::unique_ptr<Bundle3D, void (*)(Bundle3D*)> bundle(Bundle3D::createBundle(),
                                                          &Bundle3D::destroyBundle);
    return bundle->load(fullPath) && bundle->loadMeshDatas(meshes);
}

// The float offset of an attribute in a vertex, or -1.
int attributeOffset(const MeshData& mesh, int slot, int components)
{
    // Counted in floats, 4 bytes each: with a 12-byte position followed by a 12-byte normal, the
    // normal starts at 3. Attributes that don't match still add their size.
    int offset = 0;
    for (const MeshVertexAttrib& attribute : mesh.attributes)
    {
        if (attribute.vertexAttrib == slot && attribute.size >= components)
            return offset;
        offset += attribute.attribSizeBytes / 4;
    }
    return -1;
}

Vec3 normalOf(const Vec3& a, const Vec3& b)
{
    Vec3 result;
    Vec3::cross(a, b, &result);
    result.normalize();
    return result;
}

} // namespace

void PUMeshSurfaceEmitter::setMeshName(const std::string& meshName, bool buildNow)
{
    _meshName = meshName;
    if (buildNow)
        build();
}

// Builds even if setMeshName has done so already, because the scale or distribution may have been
// set since then.
void PUMeshSurfaceEmitter::prepare()
{
    PUEmitter::prepare();
    if (!_meshName.empty())
        build();
}

// Replaces the earlier triangles and takes a copy of the distribution, so a later setDistribution
// or setScale has no effect on emission until the next build. If the mesh can't be loaded, the
// list stays empty.
void PUMeshSurfaceEmitter::build()
{
    _meshInfo = std::make_unique<MeshInfo>();
    _meshInfo->distribution = _distribution;
    MeshDatas meshes;
    if (!loadMeshes(_meshName, meshes))
    {
        log("Mesh surface emitter \"%s\": the mesh \"%s\" could not be loaded", _name.c_str(),
            _meshName.c_str());
        return;
    }
    for (const auto& mesh : meshes.meshDatas)
    {
        const int stride = mesh->getPerVertexSize() / 4;
        const int position = attributeOffset(*mesh, GLProgram::VERTEX_ATTRIB_POSITION, 3);
        const int normal = attributeOffset(*mesh, GLProgram::VERTEX_ATTRIB_NORMAL, 3);
        // A mesh without a three-component position can't yield triangles. A missing normal is
        // accepted, and the vertex normals then stay zero.
        if (stride <= 0 || position < 0)
            continue;
        const size_t vertexCount = mesh->vertices.size() / stride;
        auto corner = [&](uint16_t index, int offset) {
            const float* v = &mesh->vertices[index * stride + offset];
            return Vec3(v[0], v[1], v[2]);
        };
        // Scales along the model's own axes before rotating; the other order would stretch a
        // turned model along the wrong axes.
        auto place = [&](const Vec3& v) {
            return rotated(_orientation, Vec3(v.x * _scale.x, v.y * _scale.y, v.z * _scale.z));
        };
        for (const auto& indices : mesh->subMeshIndices)
        {
            // Writing the test as i + 2 < size avoids an unsigned wrap on an empty list and drops
            // one or two leftover indices at the end.
            for (size_t i = 0; i + 2 < indices.size(); i += 3)
            {
                const uint16_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
                // An index beyond the vertex data would read outside the array, so the whole
                // triangle is left out.
                if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
                    continue;
                Triangle triangle;
                triangle.vertex1 = place(corner(a, position));
                triangle.vertex2 = place(corner(b, position));
                triangle.vertex3 = place(corner(c, position));
                if (normal >= 0)
                {
                    triangle.vertexNormal1 = rotated(_orientation, corner(a, normal));
                    triangle.vertexNormal2 = rotated(_orientation, corner(b, normal));
                    triangle.vertexNormal3 = rotated(_orientation, corner(c, normal));
                }
                // The edges run head to tail around the triangle, so the cross product of the
                // first two is perpendicular to the surface, and half its length is the area. A
                // right triangle with legs 3 and 4 gives length 12 and area 6.
                const Vec3 edge1 = triangle.vertex2 - triangle.vertex1;
                const Vec3 edge2 = triangle.vertex3 - triangle.vertex2;
                const Vec3 edge3 = triangle.vertex1 - triangle.vertex3;
                Vec3 area;
                Vec3::cross(edge1, edge2, &area);
                triangle.squareSurface = 0.5f * area.length();
                triangle.surfaceNormal = normalOf(edge1, edge2);
                // Perpendicular to both the surface normal and the edge, so it lies in the
                // triangle's plane and points inwards.
                triangle.edgeNormal1 = normalOf(triangle.surfaceNormal, edge1);
                triangle.edgeNormal2 = normalOf(triangle.surfaceNormal, edge2);
                triangle.edgeNormal3 = normalOf(triangle.surfaceNormal, edge3);
                _meshInfo->triangles.push_back(triangle);
            }
        }
    }
}

// Nothing is requested before the first build, as on a fresh clone, which has no mesh data yet.
unsigned short PUMeshSurfaceEmitter::calculateRequestedParticles(float timeElapsed)
{
    return _meshInfo ? PUEmitter::calculateRequestedParticles(timeElapsed) : 0;
}

// Needs at least one triangle, because count - 1 would wrap on an empty list; initParticlePosition
// checks this first.
size_t PUMeshSurfaceEmitter::chooseTriangle() const
{
    const size_t count = _meshInfo->triangles.size();
    if (_meshInfo->distribution == MSD_HOMOGENEOUS
        || _meshInfo->distribution == MSD_HETEROGENEOUS_1)
    {
        float x1, x2, w;
        // Draws again when w is 0, which would divide by zero, or 1 and above, where the logarithm
        // is no longer negative and the root below would fail.
        do
        {
            x1 = randomUnit();
            x2 = randomUnit();
            w = x1 * x1 + x2 * x2;
        } while (w >= 1.0f || w == 0.0f);
        // The polar method for a normally distributed number, cut down to a whole step from 0 to 4
        // that picks a point in quarters of the list. With x1 = 0.5 and x2 = 0.1, w is 0.26 and
        // the number about 1.6, so k is 1; of 9 triangles that selects index 8 * 0.25 * 1 = 2.
        // Step 4 gives the last index.
        const float gaussian = x1 * static_cast<float>(std::sqrt(-2.0 * std::log(w) / w));
        const int k = std::min(std::abs(static_cast<int>(gaussian)), 4);
        return static_cast<size_t>((count - 1.0) * 0.25 * k);
    }
    // The cap keeps the index valid should the product reach count.
    return std::min(static_cast<size_t>(randomUnit() * count), count - 1);
}

void PUMeshSurfaceEmitter::initParticlePosition(PUParticle3D* particle)
{
    // Cleared before the early return, so a flag left by the previous particle can't suppress this
    // one's direction.
    _directionSet = false;
    if (!_meshInfo || _meshInfo->triangles.empty())
        return;
    const Vec3 derived = getDerivedPosition();
    _triangleIndex = static_cast<unsigned>(chooseTriangle());
    const Triangle& triangle = _meshInfo->triangles[_triangleIndex];
    Vec3 point;
    Vec3 normal;
    switch (_meshInfo->distribution)
    {
    case MSD_VERTEX:
    {
        // Each third of the range stands for one corner, and the normal comes from the same
        // corner: e = 1.4 takes vertex2 and vertexNormal2.
        const float e = randomUnit() * 3.0f;
        point = e < 1.0f ? triangle.vertex1 : e < 2.0f ? triangle.vertex2 : triangle.vertex3;
        normal = e < 1.0f   ? triangle.vertexNormal1
                 : e < 2.0f ? triangle.vertexNormal2
                            : triangle.vertexNormal3;
        break;
    }
    case MSD_EDGE:
    {
        // t sets the place along the edge and e chooses the edge, two separate draws so that the
        // place doesn't depend on the edge. Each edge's end points must stay paired with the edge
        // normal that build() derived from them.
        const float t = randomUnit();
        const float e = randomUnit() * 3.0f;
        if (e < 1.0f)
        {
            point = triangle.vertex2 + (triangle.vertex1 - triangle.vertex2) * t;
            normal = triangle.edgeNormal1;
        }
        else if (e < 2.0f)
        {
            point = triangle.vertex3 + (triangle.vertex2 - triangle.vertex3) * t;
            normal = triangle.edgeNormal2;
        }
        else
        {
            point = triangle.vertex1 + (triangle.vertex3 - triangle.vertex1) * t;
            normal = triangle.edgeNormal3;
        }
        break;
    }
    default:
    {
        float a = randomUnit();
        float b = randomUnit();
        // Pairs beyond the diagonal are mirrored back, which keeps all three weights from going
        // negative. For example, 0.8 and 0.7 become 0.2 and 0.3, leaving 0.5 for the third corner.
        if (a + b > 1.0f)
        {
            a = 1.0f - a;
            b = 1.0f - b;
        }
        point = triangle.vertex1 * a + triangle.vertex2 * b + triangle.vertex3 * (1.0f - a - b);
        normal = triangle.surfaceNormal;
        break;
    }
    }
    const Vec3 scaled(point.x * _emitterScale.x, point.y * _emitterScale.y,
                      point.z * _emitterScale.z);
    particle->position = derived + rotated(systemOrientation(), scaled);
    // A zero normal, as with corners of a mesh that has no normals, gives no direction, so the
    // flag stays false and the base class decides.
    if (_autoDirection && normal != Vec3())
    {
        // The angle is read as radians here, and exactly, unlike the cone of the other emitters.
        const float angle = _dynAngle ? _dynAngle->getValue(systemTime()) : 0.0f;
        particle->direction = angle != 0.0f ? randomDeviant(normal, _upVector, angle) : normal;
        particle->startDirection = particle->direction;
        _directionSet = true;
    }
    particle->startPosition = particle->position;
}

void PUMeshSurfaceEmitter::initParticleDirection(PUParticle3D* particle)
{
    if (!_directionSet)
        PUEmitter::initParticleDirection(particle);
}

// The triangles aren't copied: the copy gets the name and settings and builds its own list in
// prepare(). The target must be a mesh surface emitter, since the cast is unchecked.
void PUMeshSurfaceEmitter::copyAttributesTo(PUEmitter* emitter)
{
    PUEmitter::copyAttributesTo(emitter);
    auto* mesh = static_cast<PUMeshSurfaceEmitter*>(emitter);
    mesh->_meshName = _meshName;
    mesh->_distribution = _distribution;
    mesh->_orientation = _orientation;
    mesh->_scale = _scale;
}

// A known keyword returns true even when its value can't be read, and the emitter then keeps its
// old setting. False comes back for an unknown keyword, an unlisted distribution word or a missing
// emitter.
bool PUMeshSurfaceEmitterTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                            PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* emitter = contextOf<PUMeshSurfaceEmitter>(node->parent);
    if (!emitter)
        return false;
    const std::string& name = property->name;
    std::string word;
    if (name == "mesh_name" || name == "mesh_surface_mesh_name")
    {
        // Loads the mesh at once, with the scale and distribution read so far; keywords that
        // follow take effect when prepare() builds again.
        if (puproperty::readString(compiler, property, &word))
            emitter->setMeshName(word, true);
        return true;
    }
    if (name == "mesh_surface_distribution")
    {
        if (!puproperty::readString(compiler, property, &word))
            return true;
        if (word == "homogeneous")
            emitter->setDistribution(PUMeshSurfaceEmitter::MSD_HOMOGENEOUS);
        else if (word == "heterogeneous_1")
            emitter->setDistribution(PUMeshSurfaceEmitter::MSD_HETEROGENEOUS_1);
        else if (word == "heterogeneous_2")
            emitter->setDistribution(PUMeshSurfaceEmitter::MSD_HETEROGENEOUS_2);
        else if (word == "edge")
            emitter->setDistribution(PUMeshSurfaceEmitter::MSD_EDGE);
        else
            return false;
        return true;
    }
    if (name == "mesh_surface_scale")
    {
        Vec3 scale;
        if (puproperty::readVector3(compiler, property, &scale))
            emitter->setScale(scale);
        return true;
    }
    return false;
}

} // namespace kite
