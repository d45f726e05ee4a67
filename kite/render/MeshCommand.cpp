/*
 * Draws one indexed mesh from GPU buffers, either alone through execute or in a batch through
 * preBatchDraw, batchDraw and postBatchDraw. Both routes save the cull and depth state, store
 * per-draw values in the program state, upload uniforms and then lights, draw, and put the saved
 * state back. In a batch, buffers and attributes are bound up front, from a recorded vertex array
 * object where supported, and batchDraw relies on those bindings. The light arrays live in one
 * scratch object shared by all mesh commands. Without a program state the drawing methods do
 * nothing.
 */
#include "kite/render/MeshCommand.h"

#include "kite/render/Configuration.h"
#include "kite/render/FrameLight.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"

#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kite {

namespace {

// The light uniforms of one draw, shared by every command and rebuilt per draw; sized once to the
// configured maxima, so drawing allocates nothing after the first lit draw.
struct LightUniforms
{
    // Arrays of one kind run in parallel: index i describes the same light in each of them.
    std::vector<Vec3> dirColor, dirDirection;
    std::vector<Vec3> pointColor, pointPosition;
    std::vector<float> pointRangeInverse;
    std::vector<Vec3> spotColor, spotPosition, spotDirection;
    std::vector<float> spotInnerCos, spotOuterCos, spotRangeInverse;
    Vec3 ambient;

    // Clears every slot as well as sizing the arrays, so a draw with fewer lights than the one
    // before does not inherit its colours.
    void reset(int maxDir, int maxPoint, int maxSpot)
    {
        dirColor.assign(maxDir, Vec3());
        dirDirection.assign(maxDir, Vec3());
        pointColor.assign(maxPoint, Vec3());
        pointPosition.assign(maxPoint, Vec3());
        pointRangeInverse.assign(maxPoint, 0.0f);
        spotColor.assign(maxSpot, Vec3());
        spotPosition.assign(maxSpot, Vec3());
        spotDirection.assign(maxSpot, Vec3());
        // An empty spot slot keeps a well-formed cone (its colour is zero, so it adds nothing).
        spotInnerCos.assign(maxSpot, 1.0f);
        spotOuterCos.assign(maxSpot, 0.0f);
        spotRangeInverse.assign(maxSpot, 0.0f);
        ambient = Vec3();
    }
};

// A single instance serves all commands, so its contents hold only until the next lit draw resets
// it.
LightUniforms& lightUniforms()
{
    static LightUniforms uniforms;
    return uniforms;
}

// One shared bit is enough: flag 2 reaches mask 3 but misses mask 4.
bool lightCounts(const FrameLight& light, std::uint32_t mask)
{
    return light.enabled && (light.flag & mask) != 0;
}

// How many of `values` the program's uniform holds: a program compiled for the lights a draw
// takes holds fewer slots than the configured maxima; 0 when it has no such uniform.
unsigned int slotsOf(const Uniform* uniform, std::size_t values)
{
    // With 4 values and a uniform array of size 1 this gives 1, so the upload stays within the
    // array the program declares.
    return uniform ? static_cast<unsigned int>(
               std::min<std::size_t>(static_cast<std::size_t>(uniform->size), values))
                   : 0u;
}

void send3fv(GLProgram* program, const char* name, const std::vector<Vec3>& values)
{
    // A result of 0 slots skips the upload. The cast below relies on Vec3 being three tightly
    // packed floats.
    const Uniform* uniform = program->findUserUniform(name);
    if (const unsigned int slots = slotsOf(uniform, values.size()))
        program->setUniformLocationWith3fv(uniform->location,
                                           reinterpret_cast<const GLfloat*>(values.data()), slots);
}

void send1fv(GLProgram* program, const char* name, const std::vector<float>& values)
{
    const Uniform* uniform = program->findUserUniform(name);
    if (const unsigned int slots = slotsOf(uniform, values.size()))
        program->setUniformLocationWith1fv(uniform->location, values.data(), slots);
}

// For a uniform the program lacks this gives -1, the location at which GL silently ignores a
// write.
GLint locationOf(const GLProgram* program, const char* name)
{
    const Uniform* uniform = program->findUserUniform(name);
    return uniform ? uniform->location : -1;
}

} // namespace

MeshCommand::MeshCommand()
{
    _type = Type::MESH_COMMAND;
    _is3D = true;
}

MeshCommand::~MeshCommand()
{
    releaseVAO();
}

void MeshCommand::init(float globalZOrder, GLuint textureID, GLProgramState* glProgramState,
                       BlendFunc blendType, GLuint vertexBuffer, GLuint indexBuffer,
                       GLenum primitive, GLenum indexFormat, ssize_t indexCount, const Mat4& mv,
                       std::uint32_t flags)
{
    // The vertex array object is not touched here. A changed program state or buffer is noticed by
    // vaoIsCurrent at the next preBatchDraw, so refilling the command with the same values keeps
    // the recorded object.
    RenderCommand::init(globalZOrder, mv, flags);
    _textureID = textureID;
    _glProgramState = glProgramState;
    _blendType = blendType;
    _vertexBuffer = vertexBuffer;
    _indexBuffer = indexBuffer;
    _primitive = primitive;
    _indexFormat = indexFormat;
    _indexCount = indexCount;
    _mv = mv;
    // Drawn through the 3D lists whatever the flags; without the 3D flag its depth stays 0.
    _is3D = true;
}

void MeshCommand::genMaterialID(GLuint texID, void* glProgramState, GLuint vertexBuffer,
                                GLuint indexBuffer, const BlendFunc& blend)
{
    // Little-endian, as the engine's targets are: texture, state pointer (8 bytes), buffers, blend.
    unsigned char key[28] = {};
    // Widened to 64 bits so that the key has the same layout where pointers are 4 bytes.
    const std::uint64_t state = reinterpret_cast<std::uintptr_t>(glProgramState);
    const std::uint32_t words[] = {texID, vertexBuffer, indexBuffer, blend.src, blend.dst};
    std::memcpy(key, &words[0], 4);
    std::memcpy(key + 4, &state, 8);
    // Copies the last four words in one go: both buffers and both blend factors fill bytes 12 to
    // 27, which completes the 28-byte key. Equal inputs therefore give equal ids.
    std::memcpy(key + 12, &words[1], 16);
    _materialID = XXH32(key, sizeof(key), 0);
}

// Also remembers the choice for setTransparent: after a call with true, turning the mesh
// transparent leaves depth writes on.
void MeshCommand::setDepthWriteEnabled(bool enable)
{
    _forceDepthWrite = enable;
    _depthWriteEnabled = enable;
}

// Transparent meshes opt out of batching, and stop writing depth unless setDepthWriteEnabled(true)
// came before. Going back to opaque turns depth writes on again.
void MeshCommand::setTransparent(bool value)
{
    _isTransparent = value;
    _skipBatching = value;
    _depthWriteEnabled = !value || _forceDepthWrite;
}

// The object records the attribute layout and buffer names, not the data, so new contents in the
// same buffers need no rebuild.
bool MeshCommand::vaoIsCurrent() const
{
    return _vao != 0 && _vaoProgramState == _glProgramState && _vaoVertexBuffer == _vertexBuffer
           && _vaoIndexBuffer == _indexBuffer;
}

void MeshCommand::releaseVAO()
{
    if (_vao == 0)
        return;
    // Unbound through the cache so that it does not go on remembering a deleted name. GL may hand
    // the same name out again, and the cache would then skip binding the new object.
    GLStateCache::bindVAO(0);
    gl::DeleteVertexArraysOES(1, &_vao);
    _vao = 0;
}

// Records attribute enables, attribute pointers and the index buffer in a new vertex array object.
// Needs a program state and support for such objects; preBatchDraw checks both before calling.
void MeshCommand::buildVAO()
{
    releaseVAO();
    gl::GenVertexArraysOES(1, &_vao);
    GLStateCache::bindVAO(_vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Enabled directly rather than through GLStateCache::enableVertexAttribs, which binds object 0
    // first and would put the enables there instead of in the object being recorded.
    const std::uint32_t flags = _glProgramState->getVertexAttribsFlags();
    for (GLuint i = 0; i < 32; ++i)
        if (flags & (1u << i))
            gl::EnableVertexAttribArray(i);
    // The vertex buffer must already be bound: each attribute pointer captures the array buffer
    // bound at the time of the call.
    _glProgramState->applyAttributes(false);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // The object is unbound before the index buffer. An element buffer binding is part of the
    // bound object, so the other order would erase the one just recorded.
    GLStateCache::bindVAO(0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    _vaoProgramState = _glProgramState;
    _vaoVertexBuffer = _vertexBuffer;
    _vaoIndexBuffer = _indexBuffer;
}

// The order of the values matches the one applyRenderState uses to fill _saved.
MeshCommand::RenderState MeshCommand::wantedRenderState() const
{
    return {_cullFaceEnabled, _cullFace, _depthTestEnabled, _depthWriteEnabled};
}

// Assumes GL really is in state `from`. If only depth writing differs, DepthMask is the single
// call made.
void MeshCommand::switchRenderState(const RenderState& from, const RenderState& to)
{
    // Only what differs is sent: a run of meshes with one setting costs no state call.
    if (from.cullFaceEnabled != to.cullFaceEnabled)
        to.cullFaceEnabled ? gl::Enable(GL_CULL_FACE) : gl::Disable(GL_CULL_FACE);
    if (from.cullFace != to.cullFace)
        gl::CullFace(to.cullFace);
    if (from.depthTestEnabled != to.depthTestEnabled)
        to.depthTestEnabled ? gl::Enable(GL_DEPTH_TEST) : gl::Disable(GL_DEPTH_TEST);
    if (from.depthWriteEnabled != to.depthWriteEnabled)
        gl::DepthMask(to.depthWriteEnabled ? GL_TRUE : GL_FALSE);
}

// Asks GL for the current state, since the state cache does not track culling or depth. What is
// saved here is what restoreRenderState goes back to.
void MeshCommand::applyRenderState()
{
    // This value and GL_BACK below are GL's own defaults, and they stand if the queries write
    // nothing.
    GLboolean depthWriteMask = GL_TRUE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
    GLint cullFace = GL_BACK;
    gl::GetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    _saved = {gl::IsEnabled(GL_CULL_FACE) == GL_TRUE, static_cast<GLenum>(cullFace),
              gl::IsEnabled(GL_DEPTH_TEST) == GL_TRUE, depthWriteMask == GL_TRUE};
    switchRenderState(_saved, wantedRenderState());
}

// Takes the command's present settings as what GL holds, so the cull and depth settings must not
// change between applyRenderState and this call.
void MeshCommand::restoreRenderState()
{
    switchRenderState(wantedRenderState(), _saved);
}

void MeshCommand::setPerDrawUniforms()
{
    // Only stores values in the program state; they reach GL when its uniforms are applied. That
    // state may be shared with other meshes, so the colour is stored again for each draw.
    _glProgramState->setUniformVec4("u_color", _displayColor);
    if (_matrixPaletteSize != 0 && _matrixPalette != nullptr)
    {
        // The callback keeps the bare pointer, not a copy, so the palette must still exist
        // whenever the uniforms are applied. The size counts Vec4 entries, not matrices.
        const Vec4* palette = _matrixPalette;
        const int size = _matrixPaletteSize;
        _glProgramState->setUniformCallback(
            "u_matrixPalette", [palette, size](GLProgram* program, const Uniform* uniform) {
                program->setUniformLocationWith4fv(uniform->location,
                                                   reinterpret_cast<const GLfloat*>(palette),
                                                   static_cast<unsigned int>(size));
            });
    }
}

// Runs after the program state's uniforms are applied: it writes straight to the program in use,
// and the unlit branch has to overwrite the u_color uploaded there.
void MeshCommand::applyLights(const Renderer& renderer)
{
    const FrameState& frame = renderer.getFrameState();
    // A mask of 0 takes no part in lighting: the mesh draws in its display colour, as in a scene
    // without lights. Any other mask that misses every light leaves the mesh in the dark.
    if (frame.lightCount == 0 || _lightMask == 0)
        return;
    GLProgram* program = _glProgramState->getGLProgram();
    // A lit program compiled for ambient light alone reads no normal, yet takes its light.
    const bool takesLights =
        (_glProgramState->getVertexAttribsFlags() & (1u << GLProgram::VERTEX_ATTRIB_NORMAL)) != 0
        || program->findUserUniform("u_AmbientLightSourceColor") != nullptr;
    if (!takesLights)
    {
        // Without normals only ambient light can reach the mesh: it tints the display colour.
        // With no ambient light among those it takes, the mesh is black at its own alpha.
        Vec3 ambient;
        for (size_t i = 0; i < frame.lightCount; ++i)
        {
            const FrameLight& light = frame.lights[i];
            if (lightCounts(light, _lightMask) && light.kind == FrameLight::Kind::AMBIENT)
                ambient += light.color;
        }
        // Ambient lights of 0.2 and 0.3 grey sum to 0.5, so a display colour of (1, 0.5, 1, 0.8)
        // is sent as (0.5, 0.25, 0.5, 0.8). Alpha is not dimmed.
        program->setUniformLocationWith4f(locationOf(program, "u_color"),
                                          _displayColor.x * ambient.x, _displayColor.y * ambient.y,
                                          _displayColor.z * ambient.z, _displayColor.w);
        return;
    }

    const Configuration* config = Configuration::getInstance();
    const int maxDir = config->getMaxDirLightsInShader();
    const int maxPoint = config->getMaxPointLightsInShader();
    const int maxSpot = config->getMaxSpotLightsInShader();
    LightUniforms& uniforms = lightUniforms();
    // Sized to the maxima, which keeps the writes below in range; slotsOf later trims each upload
    // to what the program holds.
    uniforms.reset(maxDir, maxPoint, maxSpot);
    int dirCount = 0;
    int pointCount = 0;
    int spotCount = 0;
    for (size_t i = 0; i < frame.lightCount; ++i)
    {
        const FrameLight& light = frame.lights[i];
        if (!lightCounts(light, _lightMask))
            continue;
        switch (light.kind)
        {
        case FrameLight::Kind::DIRECTIONAL:
            // Lights past the maximum are dropped in frame order: with a maximum of 1, the first
            // matching directional light is used and the second ignored.
            if (dirCount < maxDir)
            {
                uniforms.dirColor[dirCount] = light.color;
                uniforms.dirDirection[dirCount] = light.direction;
                ++dirCount;
            }
            break;
        case FrameLight::Kind::POINT:
            if (pointCount < maxPoint)
            {
                uniforms.pointColor[pointCount] = light.color;
                uniforms.pointPosition[pointCount] = light.position;
                uniforms.pointRangeInverse[pointCount] = light.rangeInverse;
                ++pointCount;
            }
            break;
        case FrameLight::Kind::SPOT:
            if (spotCount < maxSpot)
            {
                uniforms.spotColor[spotCount] = light.color;
                uniforms.spotPosition[spotCount] = light.position;
                uniforms.spotDirection[spotCount] = light.direction;
                uniforms.spotInnerCos[spotCount] = light.innerAngleCos;
                uniforms.spotOuterCos[spotCount] = light.outerAngleCos;
                uniforms.spotRangeInverse[spotCount] = light.rangeInverse;
                ++spotCount;
            }
            break;
        // Ambient lights have no limit, as they add up in one colour.
        case FrameLight::Kind::AMBIENT:
            uniforms.ambient += light.color;
            break;
        }
    }
    // Whole arrays are sent, so slots without a light carry a zero colour and overwrite what an
    // earlier draw left in the program.
    if (maxDir > 0)
    {
        send3fv(program, "u_DirLightSourceColor", uniforms.dirColor);
        send3fv(program, "u_DirLightSourceDirection", uniforms.dirDirection);
    }
    if (maxPoint > 0)
    {
        send3fv(program, "u_PointLightSourceColor", uniforms.pointColor);
        send3fv(program, "u_PointLightSourcePosition", uniforms.pointPosition);
        send1fv(program, "u_PointLightSourceRangeInverse", uniforms.pointRangeInverse);
    }
    if (maxSpot > 0)
    {
        send3fv(program, "u_SpotLightSourceColor", uniforms.spotColor);
        send3fv(program, "u_SpotLightSourcePosition", uniforms.spotPosition);
        send3fv(program, "u_SpotLightSourceDirection", uniforms.spotDirection);
        send1fv(program, "u_SpotLightSourceInnerAngleCos", uniforms.spotInnerCos);
        send1fv(program, "u_SpotLightSourceOuterAngleCos", uniforms.spotOuterCos);
        send1fv(program, "u_SpotLightSourceRangeInverse", uniforms.spotRangeInverse);
    }
    program->setUniformLocationWith3f(locationOf(program, "u_AmbientLightSourceColor"),
                                      uniforms.ambient.x, uniforms.ambient.y, uniforms.ambient.z);
}

void MeshCommand::drawElements(Renderer* renderer)
{
    // With an element buffer bound, the null pointer means byte offset 0, so drawing starts at the
    // first index.
    gl::DrawElements(_primitive, static_cast<GLsizei>(_indexCount), _indexFormat, nullptr);
    renderer->addDrawnBatches(1);
    // Counts indices, so a vertex used by several triangles is counted each time.
    renderer->addDrawnVertices(_indexCount);
}

// Binds texture, blending, buffers and attributes ahead of batchDraw, which binds none of them
// itself.
void MeshCommand::preBatchDraw(Renderer* /*renderer*/)
{
    if (_glProgramState == nullptr)
        return;
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    if (Configuration::getInstance()->supportsShareableVAO())
    {
        // Built on first use and again after the program state or a buffer changed.
        if (!vaoIsCurrent())
            buildVAO();
        GLStateCache::bindVAO(_vao);
    }
    else
    {
        // Bound before the attributes are applied, since buffer offsets refer to the array buffer
        // bound at that moment.
        gl::BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        _glProgramState->applyAttributes(true);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }
}

// Needs the bindings of a preceding preBatchDraw. The cull and depth state it sets stays in force
// until postBatchDraw restores it.
void MeshCommand::batchDraw(Renderer* renderer)
{
    if (_glProgramState == nullptr)
        return;
    applyRenderState();
    setPerDrawUniforms();
    // The program must be current before applyUniforms, because GL uniform calls write to the
    // program in use.
    _glProgramState->applyGLProgram(*renderer, _mv);
    _glProgramState->applyUniforms();
    applyLights(*renderer);
    drawElements(renderer);
}

void MeshCommand::postBatchDraw()
{
    if (_glProgramState == nullptr)
        return;
    restoreRenderState();
    // Mirrors the branch taken in preBatchDraw. With a vertex array object, unbinding it also
    // takes its index buffer out of use, whereas binding element buffer 0 while it is bound would
    // alter the recording.
    if (_vao != 0 && Configuration::getInstance()->supportsShareableVAO())
        GLStateCache::bindVAO(0);
    else
    {
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    }
}

// Draws without a vertex array object of its own, setting buffers and attributes each time, and
// needs no preBatchDraw or postBatchDraw around it.
void MeshCommand::execute(Renderer* renderer)
{
    if (_glProgramState == nullptr)
        return;
    applyRenderState();
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    // Has to precede apply, which sets the attribute pointers against the bound array buffer.
    gl::BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    setPerDrawUniforms();
    _glProgramState->apply(*renderer, _mv);
    applyLights(*renderer);
    // Bound after apply because this binding belongs to the current vertex array object; a switch
    // of object while attributes are applied would otherwise lose it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    drawElements(renderer);
    restoreRenderState();
    // Leaves no buffer bound, so later code that passes client memory pointers does not have them
    // read as buffer offsets.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace kite
