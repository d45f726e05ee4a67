/*
 * Turns the live particles of a ParticleSystem into coloured, textured quads. A standalone system
 * keeps quads and indices in its own arrays: the update fills them through updateParticleQuad,
 * postStep uploads them, and draw queues a command for the quads at the front. A batched system
 * has no arrays or GPU buffers and writes straight into its region of the batch node's atlas, so
 * _batchNode decides the path almost everywhere. switchBatchNode carries the quads across, and
 * part of the return to standalone is put off until the next draw.
 */
#include "kite/particles/ParticleSystemQuad.h"

#include "kite/particles/ParticleBatchNode.h"
#include "kite/particles/ParticleCreation.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/QuadIndices.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/render/V3F_C4B_T2FAttribs.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "kite/platform/WindowMetrics.h"
#include <new>

namespace kite {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// Truncates rather than rounds: 0.5 gives 127.5 and so 127, and 1.0 gives 255.
GLubyte toByte(float component)
{
    return static_cast<GLubyte>(static_cast<int>(component * 255.0f));
}

} // namespace

// ---- creation --------------------------------------------------------------------------------

ParticleSystemQuad* ParticleSystemQuad::create()
{
    return autoreleasedIfInitialised(new ParticleSystemQuad(),
                                     [](ParticleSystemQuad* s) { return s->init(); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    return autoreleasedIfInitialised(new ParticleSystemQuad(), [&](ParticleSystemQuad* s) {
        return s->initWithFile(plistFile);
    });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary)
{
    return autoreleasedIfInitialised(new ParticleSystemQuad(), [&](ParticleSystemQuad* s) {
        return s->initWithDictionary(dictionary);
    });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles)
{
    return autoreleasedIfInitialised(new ParticleSystemQuad(), [&](ParticleSystemQuad* s) {
        return s->initWithTotalParticles(numberOfParticles);
    });
}

ParticleSystemQuad::~ParticleSystemQuad()
{
    // A batched system already deleted its buffers when it joined the batch node.
    if (!_batchNode)
        deleteBuffers();
}

bool ParticleSystemQuad::initWithTotalParticles(int numberOfParticles)
{
    // The base class goes first because the arrays below are sized by _totalParticles.
    if (!ParticleSystem::initWithTotalParticles(numberOfParticles))
        return false;
    // A batched system's quads live in its batch node's atlas.
    if (!_batchNode)
    {
        if (!allocateArrays(_totalParticles))
            return false;
        // Uploads the arrays, so they must be allocated by now.
        setupBuffers();
    }
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP"));
    return true;
}

std::string ParticleSystemQuad::getDescription() const
{
    // The fixed text takes 49 characters and two 32-bit numbers at most 22, so 96 bytes leave room
    // to spare.
    char text[96];
    snprintf(text, sizeof(text), "<ParticleSystemQuad | Tag = %d, Total Particles = %d>", _tag,
             _totalParticles);
    return text;
}

// ---- arrays and GPU buffers ------------------------------------------------------------------

bool ParticleSystemQuad::allocateArrays(int count)
{
    try
    {
        // Both arrays are built aside and swapped in only when both exist, so a failure leaves the
        // old pair intact and matching. Each quad has 4 vertices and 6 indices, two triangles. At
        // 16384 quads the highest vertex index is 65535, the last that a GLushort can hold.
        std::vector<V3F_C4B_T2F_Quad> quads(static_cast<size_t>(count), V3F_C4B_T2F_Quad{});
        std::vector<GLushort> indices(static_cast<size_t>(count) * 6);
        fillQuadIndices(indices.data(), count);
        _quads.swap(quads);
        _indices.swap(indices);
    }
    catch (const std::bad_alloc&)
    {
        log("ParticleSystemQuad: no memory for the quads of %d particles", count);
        return false;
    }
    return true;
}

void ParticleSystemQuad::freeArrays()
{
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    std::vector<V3F_C4B_T2F_Quad>().swap(_quads);
    std::vector<GLushort>().swap(_indices);
}

// Can be called repeatedly: a name of 0 means there is nothing to delete, and the names are zeroed
// once deleted.
void ParticleSystemQuad::deleteBuffers()
{
    if (_buffersVBO[0] || _buffersVBO[1])
        gl::DeleteBuffers(2, _buffersVBO);
    _buffersVBO[0] = _buffersVBO[1] = 0;
    if (_VAOname)
    {
        gl::DeleteVertexArraysOES(1, &_VAOname);
        GLStateCache::bindVAO(0);
        _VAOname = 0;
    }
}

void ParticleSystemQuad::setupBuffers()
{
    deleteBuffers();
    // The index buffer binding belongs to the bound vertex array, so binding ours below while
    // another one is bound would change that one.
    GLStateCache::bindVAO(0);
    gl::GenBuffers(2, _buffersVBO);
    gl::BindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    // Sized for every slot, live or not; postStep later overwrites the contents without changing
    // the size. The indices never change with the particles, hence the static hint for them.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(V3F_C4B_T2F_Quad) * _quads.size()),
                   _quads.data(), GL_DYNAMIC_DRAW);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof(GLushort) * _indices.size()),
                   _indices.data(), GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (Configuration::getInstance()->supportsShareableVAO())
        _VAOname = createV3F_C4B_T2FVertexArray(_buffersVBO[0], _buffersVBO[1]);
}

// The names are zeroed, not deleted: setupBuffers starts with deleteBuffers, which could otherwise
// delete objects that the new context gave the same names. The contents come back from the arrays
// in main memory, so live particles survive.
void ParticleSystemQuad::listenRendererRecreated(EventCustom* event)
{
    // The old names died with the old context.
    _buffersVBO[0] = _buffersVBO[1] = 0;
    _VAOname = 0;
    if (!_batchNode)
        setupBuffers();
}

void ParticleSystemQuad::postStep()
{
    // The arrays are empty while batched, and the buffers are missing between leaving a batch node
    // and the next draw, which uploads everything itself.
    if (_quads.empty() || !_buffersVBO[0])
        return;
    gl::BindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(V3F_C4B_T2F_Quad) * _quads.size()),
                      _quads.data());
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
}

// ---- texture ---------------------------------------------------------------------------------

V3F_C4B_T2F_Quad* ParticleSystemQuad::quadsToWrite()
{
    // Start of this system's quads, worked out anew on each call because joining or leaving a
    // batch node, or a new _atlasIndex, moves it.
    if (!_batchNode)
        return _quads.data();
    return _batchNode->getTextureAtlas()->getQuads() + _atlasIndex;
}

void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    if (!texture)
    {
        log("ParticleSystemQuad: setTexture: a null texture is refused");
        return;
    }
    const Size size = texture->getContentSize();
    setTextureWithRect(texture, Rect(0, 0, size.width, size.height));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect)
{
    if (!texture)
    {
        log("ParticleSystemQuad: setTextureWithRect: a null texture is refused");
        return;
    }
    // A texture with the same GL name skips the base setter, but the coordinates are still
    // recomputed because the rectangle may differ.
    if (!_texture || texture->getName() != _texture->getName())
        ParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void ParticleSystemQuad::initTexCoordsWithRect(const Rect& pointRect)
{
    // A batched system outside its region must not write into another's quads.
    if (!checkBatchRegion())
        return;
    // These coordinates replace the ones put off by switchBatchNode, so the next draw must not
    // overwrite them with the full texture.
    _texCoordsPending = false;
    // The rectangle is in points and the texture size in pixels. With a content scale of 2, a
    // rectangle at x 32 and 32 wide becomes 64 and 64; on a texture 128 pixels wide, left is 0.5
    // and right 1.0.
    const float scale = WindowMetrics::ofWindow().contentScale;
    const Rect rect(pointRect.origin.x * scale, pointRect.origin.y * scale,
                    pointRect.size.width * scale, pointRect.size.height * scale);
    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (_texture)
    {
        wide = static_cast<float>(_texture->getPixelsWide());
        high = static_cast<float>(_texture->getPixelsHigh());
    }
    const float left = rect.origin.x / wide;
    const float top = rect.origin.y / high;
    const float right = left + rect.size.width / wide;
    const float bottom = top + rect.size.height / high;

    V3F_C4B_T2F_Quad* quads = quadsToWrite();
    // Covers every slot, not just the live ones: updateParticleQuad writes colours and positions
    // only, so a particle born later relies on the coordinates set here.
    const int count =
        _batchNode ? _totalParticles : std::min(_totalParticles, static_cast<int>(_quads.size()));
    for (int i = 0; i < count; ++i)
    {
        V3F_C4B_T2F_Quad& quad = quads[i];
        quad.tl.texCoords = Tex2F(left, top);
        quad.bl.texCoords = Tex2F(left, bottom);
        quad.tr.texCoords = Tex2F(right, top);
        quad.br.texCoords = Tex2F(right, bottom);
    }
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame)
    {
        log("ParticleSystemQuad: setDisplayFrame: a null frame is refused");
        return;
    }
    Texture2D* texture = spriteFrame->getTexture();
    if (!texture)
        return;
    // Only the frame's texture matters: setTexture maps the whole of it, and a frame whose texture
    // is already in use changes nothing.
    if (!_texture || texture->getName() != _texture->getName())
        setTexture(texture);
}

// ---- quads -----------------------------------------------------------------------------------

void ParticleSystemQuad::updateParticleQuad(ParticleRecord* particle, const Vec2& newPosition)
{
    // Standalone quads can be missing only when memory ran out on leaving a batch node.
    if (!_batchNode && static_cast<size_t>(_updateIndex) >= _quads.size())
        return;
    // Standalone quads are packed in update order, so draw can take them from the front. Batched
    // ones go to the particle's own slot within the region: with _atlasIndex 100 and a particle
    // atlasIndex of 3, atlas quad 103 is written.
    V3F_C4B_T2F_Quad* quad =
        _batchNode ? quadsToWrite() + particle->atlasIndex : _quads.data() + _updateIndex;

    const Color4F& c = particle->color;
    // With _opacityModifyRGB the colour is multiplied by alpha before conversion: (1, 0.5, 0, 0.5)
    // becomes (127, 63, 0, 127).
    const Color4B color =
        _opacityModifyRGB
            ? Color4B(toByte(c.r * c.a), toByte(c.g * c.a), toByte(c.b * c.a), toByte(c.a))
            : Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    quad->bl.colors = color;
    quad->br.colors = color;
    quad->tl.colors = color;
    quad->tr.colors = color;

    const float h = particle->size * 0.5f;
    const float x = newPosition.x;
    const float y = newPosition.y;
    auto place = [](V3F_C4B_T2F& vertex, float vx, float vy) {
        vertex.vertices.x = vx;
        vertex.vertices.y = vy;
    };
    // Unrotated particles skip the sine and cosine; the general path would give the same corners.
    if (particle->rotation == 0.0f)
    {
        place(quad->bl, x - h, y - h);
        place(quad->br, x + h, y - h);
        place(quad->tl, x - h, y + h);
        place(quad->tr, x + h, y + h);
        return;
    }
    // Negated because the formula below turns anticlockwise with y up, while a positive rotation
    // turns clockwise. At 90 degrees cr is 0 and sr is -1, so the top left corner (-h, h) lands at
    // (h, h), the top right.
    const float a = -particle->rotation * kRadiansPerDegree;
    const float cr = std::cos(a);
    const float sr = std::sin(a);
    auto corner = [&](V3F_C4B_T2F& vertex, float ox, float oy) {
        place(vertex, x + ox * cr - oy * sr, y + ox * sr + oy * cr);
    };
    corner(quad->bl, -h, -h);
    corner(quad->br, h, -h);
    corner(quad->tr, h, h);
    corner(quad->tl, -h, h);
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Limited by the array size too, since the array is empty when its allocation failed on
    // leaving a batch node.
    const auto quadCount =
        std::min(static_cast<ssize_t>(_updateIndex), static_cast<ssize_t>(_quads.size()));
    if (quadCount <= 0 || _batchNode)
        return;
    // Must come before the command is set up, as it may still write texture coordinates into the
    // quads.
    finishStandaloneSetup();
    // Particles without a texture show as squares of their colours.
    Texture2D* texture = _texture ? _texture : Sprite::whiteTexture();
    _quadCommand.init(_globalZOrder, texture ? texture->getName() : 0, getGLProgramState(),
                      _blendFunc, _quads.data(), quadCount, transform, flags);
    renderer->addCommand(&_quadCommand);
}

// ---- capacity and batching -------------------------------------------------------------------

void ParticleSystemQuad::setTotalParticles(int totalParticles)
{
    if (!acceptsTotalParticles(totalParticles))
        return;
    // Growing allocates the records and the quads before changing any member, so running out of
    // memory leaves the old capacity, count and particles in place. A lower count keeps the larger
    // arrays for later use.
    if (totalParticles > _allocatedCount)
    {
        std::vector<ParticleRecord> particles;
        try
        {
            particles.assign(static_cast<size_t>(totalParticles), ParticleRecord{});
        }
        catch (const std::bad_alloc&)
        {
            log("ParticleSystemQuad: no memory for %d particles", totalParticles);
            return;
        }
        // Batched systems never get here: they keep their count.
        if (!allocateArrays(totalParticles))
            return;
        _particles.swap(particles);
        _allocatedCount = _totalParticles = totalParticles;
        // The new records are blank, so no particle carries over.
        _particleCount = 0;
        // The GPU buffers must match the new array size before the next postStep. The new quads
        // are zeroed, so setTexture then fills in their texture coordinates again.
        setupBuffers();
        if (_texture)
            setTexture(_texture);
    }
    else
    {
        _totalParticles = totalParticles;
    }
    // The rate that keeps the system full: 200 particles living 4 seconds need 50 births a second.
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    resetSystem();
}

void ParticleSystemQuad::switchBatchNode(ParticleBatchNode* batchNode)
{
    if (batchNode == _batchNode)
        return;
    // Remembered first, because the base call changes _batchNode and both branches depend on where
    // the system came from.
    ParticleBatchNode* oldBatch = _batchNode;
    ParticleSystem::switchBatchNode(batchNode);

    if (batchNode && !oldBatch)
    {
        // The quads move into the atlas region the batch node gave this system.
        V3F_C4B_T2F_Quad* region = batchNode->getTextureAtlas()->getQuads() + _atlasIndex;
        // Carries over the texture coordinates as well as the current look, and must happen before
        // the arrays are freed.
        std::copy(_quads.begin(), _quads.begin() + _totalParticles, region);
        freeArrays();
        deleteBuffers();
    }
    else if (!batchNode && oldBatch)
    {
        // Sized by the allocated slots, not the current total, so the total can later rise to
        // _allocatedCount without new arrays. On failure the system stays standalone without
        // quads, which updating and drawing tolerate.
        if (!allocateArrays(_allocatedCount))
            return;
        if (Texture2D* texture = oldBatch->getTexture())
            ParticleSystem::setTexture(texture);
        // Texture coordinates and GPU buffers wait for the next draw: a batch node hands its
        // systems back while it is being destroyed, when neither the frame loop nor GL may be
        // there any more.
        _texCoordsPending = true;
    }
}

void ParticleSystemQuad::finishStandaloneSetup()
{
    // Coordinates come before the buffers so that the first upload already contains them.
    if (_texCoordsPending && _texture)
    {
        const Size size = _texture->getContentSize();
        initTexCoordsWithRect(Rect(0, 0, size.width, size.height));
    }
    // Cleared even without a texture: setting one later computes the coordinates anyway.
    _texCoordsPending = false;
    if (!_buffersVBO[0])
        setupBuffers();
}

} // namespace kite
