#pragma once

#include "kite/platform/GL.h"
#include "kite/render/RenderCommand.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec4.h"

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace kite {

class GLProgramState;
class Renderer;
struct FrameLight;

// Draws one 3D mesh part from GPU buffers its owner keeps between frames, with the cull and depth
// settings the command carries (applied around its draw and taken back after), a display colour, an
// optional bone palette, and the pass's lights. The renderer batches consecutive opaque commands of
// one material id: the first binds texture, blend and vertex arrays, each draws, the first unbinds.
// The renderer ends a pending mesh batch before any other kind of command draws, since the batch
// keeps its buffers bound.
class MeshCommand : public RenderCommand
{
public:
    MeshCommand();
    ~MeshCommand() override;
    MeshCommand(const MeshCommand&) = delete;
    MeshCommand& operator=(const MeshCommand&) = delete;

    // Run by the owner every frame. The program state is not retained.
    void init(float globalZOrder, GLuint textureID, GLProgramState* glProgramState,
              BlendFunc blendType, GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive,
              GLenum indexFormat, ssize_t indexCount, const Mat4& mv, std::uint32_t flags);
    // Run by the owner when any of these change; init leaves the id as it is.
    void genMaterialID(GLuint texID, void* glProgramState, GLuint vertexBuffer, GLuint indexBuffer,
                       const BlendFunc& blend);
    std::uint32_t getMaterialID() const { return _materialID; }

    void setCullFaceEnabled(bool enable) { _cullFaceEnabled = enable; }
    void setCullFace(GLenum cullFace) { _cullFace = cullFace; }
    void setDepthTestEnabled(bool enable) { _depthTestEnabled = enable; }
    // An explicit choice that setTransparent then keeps.
    void setDepthWriteEnabled(bool enable);
    bool isDepthWriteEnabled() const { return _depthWriteEnabled; }
    bool isCullFaceEnabled() const { return _cullFaceEnabled; }
    bool isDepthTestEnabled() const { return _depthTestEnabled; }
    void setDisplayColor(const Vec4& color) { _displayColor = color; }
    // Transparent meshes are never batched and, unless told otherwise, write no depth.
    void setTransparent(bool value);
    // The owner's rows (three Vec4 per bone), sent as "u_matrixPalette".
    void setMatrixPalette(const Vec4* matrixPalette) { _matrixPalette = matrixPalette; }
    void setMatrixPaletteSize(int size) { _matrixPaletteSize = size; }
    // The light flags this mesh receives; 0 draws it unlit, in its display colour.
    void setLightMask(std::uint32_t lightMask) { _lightMask = lightMask; }

    // Drawing, called by the renderer only.
    void preBatchDraw(Renderer* renderer);
    void batchDraw(Renderer* renderer);
    void postBatchDraw();
    void execute(Renderer* renderer);

private:
    // The cull and depth settings a draw needs, or those it found and puts back.
    struct RenderState
    {
        bool cullFaceEnabled;
        GLenum cullFace;
        bool depthTestEnabled;
        bool depthWriteEnabled;
    };
    RenderState wantedRenderState() const;
    static void switchRenderState(const RenderState& from, const RenderState& to);

    void buildVAO();
    void releaseVAO();
    bool vaoIsCurrent() const;
    void applyRenderState();
    void restoreRenderState();
    void setPerDrawUniforms();
    void applyLights(const Renderer& renderer);
    void drawElements(Renderer* renderer);

    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr;
    BlendFunc _blendType = BlendFunc::DISABLE;
    Vec4 _displayColor{1.0f, 1.0f, 1.0f, 1.0f};
    const Vec4* _matrixPalette = nullptr;
    int _matrixPaletteSize = 0;
    std::uint32_t _materialID = 0;

    // The vertex array object and what it was built from: a new program state (another attribute
    // layout) or new buffers make it stale.
    GLuint _vao = 0;
    GLProgramState* _vaoProgramState = nullptr;
    GLuint _vaoVertexBuffer = 0;
    GLuint _vaoIndexBuffer = 0;

    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLenum _primitive = GL_TRIANGLES;
    GLenum _indexFormat = GL_UNSIGNED_SHORT;
    ssize_t _indexCount = 0;

    bool _cullFaceEnabled = false;
    GLenum _cullFace = GL_BACK;
    bool _depthTestEnabled = false;
    bool _depthWriteEnabled = false;
    bool _forceDepthWrite = false;

    RenderState _saved{false, GL_BACK, false, true};

    Mat4 _mv;
    std::uint32_t _lightMask = 0xFFFFFFFFu;
};

} // namespace kite
