#include "kite/particle3d/pu/PUParticle3DQuadRender.h"

#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/particle3d/pu/PUEmitter.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/render/MeshCommand.h"
#include "kite/runtime/Log.h"

#include <cmath>

namespace kite {

namespace {

// Where the particle's position sits on its quad, in half sizes along right and up.
void originOffsets(PUParticle3DQuadRender::Origin origin, float* x, float* y)
{
    static const float offsets[9][2] = {{1, -1}, {0, -1}, {-1, -1}, {1, 0}, {0, 0},
                                        {-1, 0}, {1, 1},  {0, 1},   {-1, 1}};
    const int index = origin >= 0 && origin < 9 ? origin : 0;
    *x = offsets[index][0];
    *y = offsets[index][1];
}

Vec3 crossed(const Vec3& a, const Vec3& b)
{
    Vec3 result;
    Vec3::cross(a, b, &result);
    return result;
}

} // namespace

PUParticle3DQuadRender* PUParticle3DQuadRender::create(const std::string& texFile)
{
    return readied(new PUParticle3DQuadRender(), "Billboard", texFile);
}

void PUParticle3DQuadRender::setType(BillboardType type)
{
    _type = type;
    const bool bothFaces = type == PERPENDICULAR_COMMON || type == PERPENDICULAR_SELF;
    for (DrawPart& part : _parts)
        part.command->setCullFaceEnabled(!bothFaces);
}

void PUParticle3DQuadRender::setTextureCoordsRows(unsigned short rows)
{
    if (rows == 0)
    {
        log("Billboard particle render: a texture grid needs at least one row; keeping %u",
            _textureCoordsRows);
        return;
    }
    _textureCoordsRows = rows;
    _textureCoordsRowStep = 1.0f / rows;
}

void PUParticle3DQuadRender::setTextureCoordsColumns(unsigned short columns)
{
    if (columns == 0)
    {
        log("Billboard particle render: a texture grid needs at least one column; keeping %u",
            _textureCoordsColumns);
        return;
    }
    _textureCoordsColumns = columns;
    _textureCoordsColStep = 1.0f / columns;
}

void PUParticle3DQuadRender::determineUVCoords(PUParticle3D* particle) const
{
    if (_textureCoordsRows == 1 && _textureCoordsColumns == 1)
        return;
    const unsigned index = particle->textureCoordIndex;
    const unsigned column = index % _textureCoordsColumns;
    const unsigned row = index / _textureCoordsColumns;
    const auto rowFromBottom = static_cast<uint16_t>(_textureCoordsRows - 1 - row);
    particle->uvLeftBottom =
        Vec2(column * _textureCoordsColStep, rowFromBottom * _textureCoordsRowStep);
    particle->uvRightTop = Vec2(particle->uvLeftBottom.x + _textureCoordsColStep,
                                particle->uvLeftBottom.y + _textureCoordsRowStep);
}

void PUParticle3DQuadRender::render(Renderer* renderer, const Mat4& transform,
                                    ParticleSystem3D* particleSystem)
{
    const auto& live = particleSystem->getParticlePool().getActiveList();
    if (!_isVisible || live.empty())
        return;
    const Mat4 cameraToWorld = passCameraToWorld(renderer);
    Vec3 right(cameraToWorld.m[0], cameraToWorld.m[1], cameraToWorld.m[2]);
    Vec3 up(cameraToWorld.m[4], cameraToWorld.m[5], cameraToWorld.m[6]);
    Vec3 backward(cameraToWorld.m[8], cameraToWorld.m[9], cameraToWorld.m[10]);
    float offsetX = 0.0f, offsetY = 0.0f;
    originOffsets(_origin, &offsetX, &offsetY);
    if (_type == ORIENTED_COMMON)
    {
        up = _commonDirection.getNormalized();
        right = crossed(up, backward).getNormalized();
    }
    else if (_type == PERPENDICULAR_COMMON)
    {
        up = _commonUp.getNormalized();
        right = crossed(up, _commonDirection).getNormalized();
        backward = _commonDirection;
    }
    const size_t count = live.size();
    if (_vertices.size() < count * 4)
        _vertices.resize(count * 4);
    size_t v = 0;
    for (Particle3D* base : live)
    {
        auto* particle = static_cast<PUParticle3D*>(base);
        determineUVCoords(particle);
        if (_type == ORIENTED_SELF || _type == PERPENDICULAR_SELF)
        {
            Vec3 direction;
            transform.transformVector(particle->direction, &direction);
            if (_type == ORIENTED_SELF)
            {
                up = direction.getNormalized();
                right = crossed(direction, backward).getNormalized();
            }
            else
            {
                direction.normalize();
                right = crossed(_commonUp, direction).getNormalized();
                up = crossed(direction, right).getNormalized();
                backward = direction;
            }
        }
        else if (_type == ORIENTED_SHAPE)
        {
            up = Vec3(particle->orientation.x, particle->orientation.y, particle->orientation.z)
                     .getNormalized();
            right = crossed(up, backward).getNormalized();
        }
        const Vec3 halfWidth = right * (particle->width * 0.5f);
        const Vec3 halfHeight = up * (particle->height * 0.5f);
        const Vec3 shift = halfWidth * offsetX + halfHeight * offsetY;
        const Vec3 corners[4] = {-halfWidth - halfHeight + shift, halfWidth - halfHeight + shift,
                                 -halfWidth + halfHeight + shift, halfWidth + halfHeight + shift};
        const Vec2& lb = particle->uvLeftBottom;
        const Vec2& rt = particle->uvRightTop;
        const Vec2 uvs[4] = {Vec2(lb.x, lb.y), Vec2(rt.x, lb.y), Vec2(lb.x, rt.y),
                             Vec2(rt.x, rt.y)};
        if (_rotateType == TEXTURE_COORDS)
        {
            const float angle = -particle->zRotation;
            const float c = std::cos(angle), s = std::sin(angle);
            const Vec2 middle((lb.x + rt.x) * 0.5f, (lb.y + rt.y) * 0.5f);
            for (int j = 0; j < 4; ++j)
            {
                const float dx = uvs[j].x - middle.x, dy = uvs[j].y - middle.y;
                _vertices[v + j] = {particle->position + corners[j],
                                    Vec2(middle.x + c * dx - s * dy, middle.y + s * dx + c * dy),
                                    particle->color};
            }
        }
        else
        {
            const Quaternion spin(backward, -particle->zRotation);
            for (int j = 0; j < 4; ++j)
                _vertices[v + j] = {particle->position + rotated(spin, corners[j]), uvs[j],
                                    particle->color};
        }
        v += 4;
    }
    static const std::vector<uint16_t> quadIndices = {0, 1, 3, 0, 3, 2};
    issueDraw(renderer, transform, count, 4, quadIndices);
}

PURender* PUParticle3DQuadRender::clone()
{
    PUParticle3DQuadRender* render = create(_texFile);
    if (render)
        copyAttributesTo(render);
    return render;
}

void PUParticle3DQuadRender::copyAttributesTo(PURender* render)
{
    PURender::copyAttributesTo(render);
    auto* quad = static_cast<PUParticle3DQuadRender*>(render);
    quad->_type = _type;
    quad->_origin = _origin;
    quad->_rotateType = _rotateType;
    quad->_commonDirection = _commonDirection;
    quad->_commonUp = _commonUp;
    quad->_textureCoordsRows = _textureCoordsRows;
    quad->_textureCoordsColumns = _textureCoordsColumns;
    quad->_textureCoordsRowStep = _textureCoordsRowStep;
    quad->_textureCoordsColStep = _textureCoordsColStep;
}

} // namespace kite
