#pragma once

#include "kite/render/RenderCommand.h"
#include "kite/render/RenderMaterial.h"
#include "kite/runtime/Mat4.h"

#include <cstdint>

namespace kite {

// What the quad and triangles commands share: one material (texture, blend and program state) and
// the model-view matrix their vertices are placed with. The renderer merges neighbouring commands of
// the same non-zero material id into one draw call.
class MaterialCommand : public RenderCommand
{
public:
    void generateMaterialID() { _material.generateMaterialID(); }
    // Makes texture, blend and program current; the renderer calls it once per run of equal ids.
    void useMaterial() const { _material.use(_mv); }

    std::uint32_t getMaterialID() const { return _material.getMaterialID(); }
    GLuint getTextureID() const { return _material.getTextureID(); }
    GLProgramState* getGLProgramState() const { return _material.getGLProgramState(); }
    const BlendFunc& getBlendType() const { return _material.getBlendType(); }
    const Mat4& getModelView() const { return _mv; }

protected:
    MaterialCommand() = default;

    // The command's order and flags, its model-view matrix and its material, rehashed only when
    // the material changed.
    // Inline: it runs for every sprite drawn.
    void initMaterial(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                      const BlendFunc& blendType, const Mat4& mv, std::uint32_t flags)
    {
        RenderCommand::init(globalOrder, mv, flags);
        _mv = mv;
        _material.update(textureID, glProgramState, blendType);
    }

private:
    RenderMaterial _material;
    Mat4 _mv;
};

} // namespace kite
