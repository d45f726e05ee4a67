#pragma once

#include "kite/platform/GL.h"
#include "kite/runtime/BlendFunc.h"

#include <cstdint>

namespace kite {

class GLProgramState;
class Mat4;
class Renderer;

// The draw state that decides whether neighbouring quad or triangles commands can share one draw
// call: texture, blend and program state, keyed by a hash of them (the material id).
class RenderMaterial
{
public:
    // Never merged with anything.
    static constexpr std::uint32_t MATERIAL_ID_DO_NOT_BATCH = 0;

    // Stores the state and rehashes when any part of it differs from what is held; the same state
    // keeps the old id without hashing again (the common case for sprites that do not change).
    // Inline: it runs for every sprite drawn.
    void update(GLuint textureID, GLProgramState* programState, const BlendFunc& blend)
    {
        if (_textureID != textureID || _blendType != blend || _glProgramState != programState)
            replace(textureID, programState, blend);
    }
    // A program with user uniforms gets MATERIAL_ID_DO_NOT_BATCH, since its values may differ per
    // command; otherwise XXH32 of program name, texture, blend source and destination.
    void generateMaterialID();
    // Binds the texture to unit 0, sets the blend and applies the program state with `modelView`.
    void use(const Renderer& renderer, const Mat4& modelView) const;

    std::uint32_t getMaterialID() const { return _materialID; }
    GLuint getTextureID() const { return _textureID; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    const BlendFunc& getBlendType() const { return _blendType; }

private:
    void replace(GLuint textureID, GLProgramState* programState, const BlendFunc& blend);

    std::uint32_t _materialID = MATERIAL_ID_DO_NOT_BATCH;
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr;
    BlendFunc _blendType = BlendFunc::DISABLE;
};

} // namespace kite
