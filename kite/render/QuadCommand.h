#pragma once

#include "kite/render/RenderCommand.h"
#include "kite/render/RenderMaterial.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/runtime/Mat4.h"

#include <cstddef>
#include <sys/types.h>

namespace kite {

// Quads from the owner's array, drawn with one texture, blend and program state. Neighbouring quad
// commands with the same non-zero material id are merged into one draw call by the renderer.
class QuadCommand : public RenderCommand
{
public:
    QuadCommand();

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
              const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, ssize_t quadCount,
              const Mat4& mv, std::uint32_t flags);
    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
              const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, ssize_t quadCount,
              const Mat4& mv);

    void generateMaterialID() { _material.generateMaterialID(); }
    // Makes texture, blend and program current; the renderer calls it once per run of equal ids.
    void useMaterial() const { _material.use(_mv); }

    std::uint32_t getMaterialID() const { return _material.getMaterialID(); }
    GLuint getTextureID() const { return _material.getTextureID(); }
    GLProgramState* getGLProgramState() const { return _material.getGLProgramState(); }
    const BlendFunc& getBlendType() const { return _material.getBlendType(); }
    V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    ssize_t getQuadCount() const { return _quadsCount; }
    const Mat4& getModelView() const { return _mv; }

private:
    RenderMaterial _material;
    V3F_C4B_T2F_Quad* _quads = nullptr;
    ssize_t _quadsCount = 0;
    Mat4 _mv;
};

} // namespace kite
