#pragma once

#include "kite/particle3d/pu/PUParticle3DEntityRender.h"

namespace kite {

class PUParticle3D;

// Draws every particle as a textured quad facing the camera, or oriented by a common direction,
// its own direction or its own orientation, with its origin at one of nine places and its texture
// cell picked from a grid.
class PUParticle3DQuadRender : public PUParticle3DEntityRender
{
public:
    enum BillboardType
    {
        POINT = 0,
        ORIENTED_COMMON = 1,
        ORIENTED_SELF = 2,
        ORIENTED_SHAPE = 3,
        PERPENDICULAR_COMMON = 4,
        PERPENDICULAR_SELF = 5,
    };

    enum Origin
    {
        TOP_LEFT = 0,
        TOP_CENTER = 1,
        TOP_RIGHT = 2,
        CENTER_LEFT = 3,
        CENTER = 4,
        CENTER_RIGHT = 5,
        BOTTOM_LEFT = 6,
        BOTTOM_CENTER = 7,
        BOTTOM_RIGHT = 8,
    };

    enum RotateType
    {
        TEXTURE_COORDS = 0,
        VERTEX = 1,
    };

    // With the texture of that file, or coloured only when it does not load.
    static PUParticle3DQuadRender* create(const std::string& texFile = "");

    void render(Renderer* renderer, const Mat4& transform,
                ParticleSystem3D* particleSystem) override;
    PURender* clone() override;
    void copyAttributesTo(PURender* render) override;

    BillboardType getType() const { return _type; }
    // The perpendicular types show both faces; the others cull the back.
    void setType(BillboardType type);
    Origin getOrigin() const { return _origin; }
    void setOrigin(Origin origin) { _origin = origin; }
    RotateType getRotateType() const { return _rotateType; }
    void setRotateType(RotateType rotateType) { _rotateType = rotateType; }
    const Vec3& getCommonDirection() const { return _commonDirection; }
    void setCommonDirection(const Vec3& direction) { _commonDirection = direction; }
    const Vec3& getCommonUp() const { return _commonUp; }
    void setCommonUp(const Vec3& up) { _commonUp = up; }
    unsigned short getTextureCoordsRows() const { return _textureCoordsRows; }
    // Zero is refused, with a log line.
    void setTextureCoordsRows(unsigned short rows);
    unsigned short getTextureCoordsColumns() const { return _textureCoordsColumns; }
    void setTextureCoordsColumns(unsigned short columns);

    // The particle's texture cell from the grid, written into its corners.
    void determineUVCoords(PUParticle3D* particle) const;

private:
    PUParticle3DQuadRender() = default;

    BillboardType _type = POINT;
    Origin _origin = CENTER;
    RotateType _rotateType = TEXTURE_COORDS;
    Vec3 _commonDirection{0.0f, 0.0f, 1.0f};
    Vec3 _commonUp{0.0f, 1.0f, 0.0f};
    unsigned short _textureCoordsRows = 1;
    unsigned short _textureCoordsColumns = 1;
    float _textureCoordsRowStep = 1.0f;
    float _textureCoordsColStep = 1.0f;
};

} // namespace kite
