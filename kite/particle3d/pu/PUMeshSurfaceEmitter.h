#pragma once

#include "kite/particle3d/pu/PUEmitter.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {

// Emits from the triangles of a model: inside them, on their edges or at their corners, optionally
// along the surface's normal.
class PUMeshSurfaceEmitter : public PUEmitter
{
public:
    enum Distribution
    {
        MSD_HOMOGENEOUS = 0,
        MSD_HETEROGENEOUS_1 = 1,
        MSD_HETEROGENEOUS_2 = 2,
        MSD_VERTEX = 3,
        MSD_EDGE = 4,
    };

    // One triangle of the model, with the normals the distributions emit along.
    struct Triangle
    {
        float squareSurface = 0.0f;
        Vec3 surfaceNormal;
        Vec3 vertex1;
        Vec3 vertex2;
        Vec3 vertex3;
        Vec3 vertexNormal1;
        Vec3 vertexNormal2;
        Vec3 vertexNormal3;
        Vec3 edgeNormal1;
        Vec3 edgeNormal2;
        Vec3 edgeNormal3;
    };

    struct MeshInfo
    {
        Distribution distribution = MSD_HOMOGENEOUS;
        std::vector<Triangle> triangles;
    };

    static PUMeshSurfaceEmitter* create() { return createAutoreleased<PUMeshSurfaceEmitter>(); }

    PUEmitter* clone() override { return cloneAs<PUMeshSurfaceEmitter>(); }
    void copyAttributesTo(PUEmitter* emitter) override;
    void prepare() override;
    unsigned short calculateRequestedParticles(float timeElapsed) override;
    void initParticlePosition(PUParticle3D* particle) override;
    void initParticleDirection(PUParticle3D* particle) override;

    const std::string& getMeshName() const { return _meshName; }
    // A name ending in ".mesh" reads the ".k3b" of that base name; any other name reads as it is.
    void setMeshName(const std::string& meshName, bool buildNow = true);
    Distribution getDistribution() const { return _distribution; }
    void setDistribution(Distribution distribution) { _distribution = distribution; }
    const Quaternion& getOrientation() const { return _orientation; }
    void setOrientation(const Quaternion& orientation) { _orientation = orientation; }
    const Vec3& getScale() const { return _scale; }
    void setScale(const Vec3& scale) { _scale = scale; }
    const MeshInfo* getMeshInfo() const { return _meshInfo.get(); }

private:
    void build();
    size_t chooseTriangle() const;

    std::string _meshName;
    Quaternion _orientation;
    Vec3 _scale{1.0f, 1.0f, 1.0f};
    Distribution _distribution = MSD_HOMOGENEOUS;
    std::unique_ptr<MeshInfo> _meshInfo;
    unsigned _triangleIndex = 0;
    bool _directionSet = false;
};

} // namespace kite
