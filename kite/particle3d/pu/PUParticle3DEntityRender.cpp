/*
 * Turns the vertex array filled by a derived render into indexed triangle draws. Setup takes the
 * texture first, because its presence decides the program, and then makes the first part. Each
 * frame the derived render fills the vertices and calls issueDraw, which splits them into parts
 * small enough for 16-bit indices, uploads each part and queues its command. Parts and their
 * buffers are kept from frame to frame and released with the render.
 */
#include "kite/particle3d/pu/PUParticle3DEntityRender.h"

#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/particle3d/pu/PUParticleBlend.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/MeshCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/render/VertexBuffer.h"
#include "kite/scene/Camera.h"
#include "kite/scene/NodeServices.h"

#include <algorithm>
#include <cstddef>

namespace kite {

// Three, two and four floats of 4 bytes make 36; the build stops if one of the vector types gains
// padding or a hidden member.
static_assert(sizeof(PUVertex) == 36, "particle vertices are packed");

PUParticle3DEntityRender::PUParticle3DEntityRender() = default;

PUParticle3DEntityRender::~PUParticle3DEntityRender()
{
    // Any of these pointers can still be null, as when setup failed or nothing was drawn. The
    // commands free themselves with their parts.
    for (DrawPart& part : _parts)
    {
        if (part.vertexBuffer)
            part.vertexBuffer->release();
        if (part.indexBuffer)
            part.indexBuffer->release();
    }
    if (_glProgramState)
        _glProgramState->release();
    if (_texture)
        _texture->release();
}

MeshCommand* PUParticle3DEntityRender::getMeshCommand() const
{
    // Gives the first part's command only, or null before setup has succeeded.
    return _parts.empty() ? nullptr : _parts.front().command.get();
}

PUParticle3DEntityRender::DrawPart PUParticle3DEntityRender::makePart() const
{
    DrawPart part;
    // Later parts take their culling from the first command, so a change made there reaches parts
    // created afterwards. The first part itself starts with culling on.
    part.command = makeParticleMeshCommand(
        _depthTest, _depthWrite, _parts.empty() || _parts.front().command->isCullFaceEnabled());
    return part;
}

std::unique_ptr<MeshCommand> makeParticleMeshCommand(bool depthTest, bool depthWrite, bool cullFace)
{
    auto command = std::make_unique<MeshCommand>();
    command->setTransparent(true);
    command->setDepthTestEnabled(depthTest);
    command->setDepthWriteEnabled(depthWrite);
    command->setCullFace(GL_BACK);
    command->setCullFaceEnabled(cullFace);
    command->setLightMask(0);
    return command;
}

Texture2D* retainParticleTexture(const std::string& texFile)
{
    const NodeServices* services = NodeServices::peek();
    if (texFile.empty() || !services || !services->textureCache)
        return nullptr;
    Texture2D* texture = services->textureCache->addImage(texFile);
    // This reference belongs to the caller, who must release it.
    if (texture)
        texture->retain();
    return texture;
}

Mat4 passCameraToWorld(const Renderer* renderer)
{
    const Camera* camera = renderer->getFrameState().camera;
    return camera ? camera->getNodeToWorldTransform() : Mat4();
}

bool passIsOrthographic(const Renderer* renderer)
{
    // The bottom row of a view-projection: a perspective one carries the depth into w.
    const Mat4& projection = renderer->getFrameState().viewProjection;
    // In this column-major matrix, elements 3, 7 and 11 weigh x, y and z in w. When all are zero,
    // w equals element 15 for every point; the last test rules out an all-zero matrix.
    return projection.m[3] == 0.0f && projection.m[7] == 0.0f && projection.m[11] == 0.0f
           && projection.m[15] != 0.0f;
}

GLProgramState* retainParticleProgramState(const char* programName)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(programName);
    if (!program)
        return nullptr;
    GLProgramState* state = GLProgramState::create(program);
    // The caller owns this reference and has to release it.
    state->retain();
    state->setVertexAttribBufferOffset("a_position", 3, GL_FLOAT, GL_FALSE, sizeof(PUVertex),
                                       offsetof(PUVertex, position));
    state->setVertexAttribBufferOffset("a_texCoord", 2, GL_FLOAT, GL_FALSE, sizeof(PUVertex),
                                       offsetof(PUVertex, uv));
    state->setVertexAttribBufferOffset("a_color", 4, GL_FLOAT, GL_FALSE, sizeof(PUVertex),
                                       offsetof(PUVertex, color));
    return state;
}

bool PUParticle3DEntityRender::initRender(const std::string& texFile)
{
    _texture = retainParticleTexture(texFile);
    // The name is kept only when the texture loaded, so a clone created from it does not ask again
    // for a file that failed.
    if (_texture)
        _texFile = texFile;
    _glProgramState =
        retainParticleProgramState(_texture ? "Shader3DParticleTexture" : "Shader3DParticleColor");
    // The texture may already be held here; the destructor releases it when readied deletes the
    // render.
    if (!_glProgramState)
        return false;
    _parts.push_back(makePart());
    _parts.front().command->setCullFaceEnabled(true);
    return true;
}

void PUParticle3DEntityRender::setDepthTest(bool isDepthTest)
{
    // The base call comes with the loop because makePart reads the stored flag for later parts,
    // while existing commands must be told directly.
    PURender::setDepthTest(isDepthTest);
    for (DrawPart& part : _parts)
        part.command->setDepthTestEnabled(isDepthTest);
}

void PUParticle3DEntityRender::setDepthWrite(bool isDepthWrite)
{
    PURender::setDepthWrite(isDepthWrite);
    for (DrawPart& part : _parts)
        part.command->setDepthWriteEnabled(isDepthWrite);
}

bool PUParticle3DEntityRender::ensureBuffers(DrawPart& part, int vertexCount, int indexCount)
{
    // Buffers are made on first use and keep that first size, whatever counts later calls pass. If
    // only one could be made, it is kept and the next call tries just the other.
    if (!part.vertexBuffer)
    {
        part.vertexBuffer = VertexBuffer::create(sizeof(PUVertex), vertexCount, GL_STATIC_DRAW);
        if (part.vertexBuffer)
            part.vertexBuffer->retain();
    }
    if (!part.indexBuffer)
    {
        part.indexBuffer = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16,
                                               indexCount, GL_STATIC_DRAW);
        if (part.indexBuffer)
            part.indexBuffer->retain();
    }
    return part.vertexBuffer && part.indexBuffer;
}

void PUParticle3DEntityRender::issueDraw(Renderer* renderer, const Mat4& transform,
                                         size_t particleCount, int verticesPerParticle,
                                         const std::vector<uint16_t>& particleIndices)
{
    if (particleCount == 0 || !_glProgramState || _parts.empty())
        return;
    const size_t indicesPerParticle = particleIndices.size();
    // The tighter of the two limits wins. A box has 8 vertices and 36 indices, so 65536 / 8 = 8192
    // and 65536 / 36 = 1820 give 1820 boxes per part.
    const size_t perPart =
        std::min(65536 / verticesPerParticle, static_cast<int>(65536 / indicesPerParticle));
    // Never below the live count, which keeps quota - first from wrapping below zero in the loop.
    const size_t quota =
        std::max<size_t>(_particleSystem ? _particleSystem->getParticleQuota() : 0, particleCount);
    // The indices of a full part, the same for every part.
    const size_t patternParticles = std::min(particleCount, perPart);
    // Rebuilt only when it must grow, so a render has to pass the same vertex count and index
    // pattern on every call. For boxes, particle 2 has its indices shifted by 16.
    if (_indices.size() < patternParticles * indicesPerParticle)
    {
        _indices.resize(patternParticles * indicesPerParticle);
        for (size_t k = 0; k < patternParticles; ++k)
        {
            for (size_t i = 0; i < indicesPerParticle; ++i)
                _indices[k * indicesPerParticle + i] =
                    static_cast<uint16_t>(k * verticesPerParticle + particleIndices[i]);
        }
    }
    const GLuint textureName = _texture ? _texture->getName() : 0;
    const ParticleBlend blend = particleBlendFor(
        _particleSystem ? _particleSystem->getBlendFunc() : BlendFunc::ALPHA_NON_PREMULTIPLIED,
        _texture);
    // The renders build their vertices anew before every draw, so they are premultiplied once.
    if (blend.premultipliesColours)
    {
        for (size_t v = 0; v < particleCount * verticesPerParticle; ++v)
            _vertices[v].color = premultiplied(_vertices[v].color);
    }
    for (size_t first = 0, part = 0; first < particleCount; first += perPart, ++part)
    {
        // Growing the list moves the parts, but the commands live on the heap, so pointers already
        // given to the renderer stay valid.
        if (part == _parts.size())
            _parts.push_back(makePart());
        DrawPart& drawPart = _parts[part];
        const size_t count = std::min(perPart, particleCount - first);
        // Sized for the quota rather than today's count, to leave room for growth: with a quota of
        // 3000 boxes, the parts hold 1820 and 1180.
        const size_t capacity = std::min(perPart, quota - first);
        if (!ensureBuffers(drawPart, static_cast<int>(capacity * verticesPerParticle),
                           static_cast<int>(capacity * indicesPerParticle)))
            return;
        const int vertexCount = static_cast<int>(count * verticesPerParticle);
        const int indexCount = static_cast<int>(count * indicesPerParticle);
        // Keeps the uploads within the buffers, whose size was fixed when they were made; a part
        // that does not fit ends the draw.
        if (vertexCount > drawPart.vertexBuffer->getVertexNumber()
            || indexCount > drawPart.indexBuffer->getIndexNumber())
            return;
        drawPart.vertexBuffer->updateVertices(&_vertices[first * verticesPerParticle], vertexCount,
                                              0);
        // Every part starts again at index 0, because its vertices sit at the start of its own
        // buffer.
        drawPart.indexBuffer->updateIndices(_indices.data(), indexCount, 0);
        drawPart.command->init(0, textureName, _glProgramState, blend.blend,
                               drawPart.vertexBuffer->getVBO(), drawPart.indexBuffer->getVBO(),
                               GL_TRIANGLES, GL_UNSIGNED_SHORT, indexCount, transform, 8);
        drawPart.command->setTransparent(true);
        // The renderer gets a bare pointer; the part still owns the command.
        renderer->addCommand(drawPart.command.get());
    }
}

void PUParticle3DEntityRender::logUnready(const char* kind)
{
    log("%s particle render: its program could not be made", kind);
}

} // namespace kite
