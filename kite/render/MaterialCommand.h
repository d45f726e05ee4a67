#pragma once

#include "kite/render/RenderCommand.h"
#include "kite/render/RenderMaterial.h"
#include "kite/runtime/Mat4.h"

#include <cstdint>
#include <memory>

namespace kite {

// What the quad and triangles commands share: one material (texture, blend and program state) and
// the model-view matrix their vertices are placed with. The renderer merges neighbouring commands of
// the same non-zero material id into one draw call.
class MaterialCommand : public RenderCommand
{
public:
    void generateMaterialID() { _material.generateMaterialID(); }
    // Makes texture, blend and program current; the renderer calls it once per run of equal ids.
    void useMaterial(const Renderer& renderer) const { _material.use(renderer, *_mv); }

    std::uint32_t getMaterialID() const { return _material.getMaterialID(); }
    GLuint getTextureID() const { return _material.getTextureID(); }
    GLProgramState* getGLProgramState() const { return _material.getGLProgramState(); }
    const BlendFunc& getBlendType() const { return _material.getBlendType(); }
    const Mat4& getModelView() const { return *_mv; }

protected:
    MaterialCommand() = default;

    // The command's order and flags, a copy of its model-view matrix and its material, rehashed
    // only when the material changed.
    void initMaterial(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                      const BlendFunc& blendType, const Mat4& mv, std::uint32_t flags)
    {
        // Kept beside the command rather than in it: callers whose matrix stays put share it
        // instead, and the command they fill every frame stays small.
        if (!_ownModelView)
            _ownModelView = std::make_unique<Mat4>();
        *_ownModelView = mv;
        initMaterialSharingTransform(globalOrder, textureID, glProgramState, blendType,
                                     *_ownModelView, flags);
    }
    // As initMaterial, but keeps only the address of `mv`, which must stay as it is until the
    // frame is rendered (a node's own world matrix does).
    // Inline: it runs for every sprite drawn.
    void initMaterialSharingTransform(float globalOrder, GLuint textureID,
                                      GLProgramState* glProgramState, const BlendFunc& blendType,
                                      const Mat4& mv, std::uint32_t flags)
    {
        RenderCommand::init(globalOrder, mv, flags);
        _mv = &mv;
        _material.update(textureID, glProgramState, blendType);
    }

private:
    RenderMaterial _material;
    const Mat4* _mv = &Mat4::IDENTITY;
    std::unique_ptr<Mat4> _ownModelView;
};

} // namespace kite
