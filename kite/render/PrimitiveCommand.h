#pragma once

#include "kite/platform/GL.h"
#include "kite/render/RenderCommand.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Mat4.h"

#include <cstdint>

namespace kite {

class GLProgramState;
class Primitive;

// Draws one Primitive (GPU-resident geometry) alone; never merged with other commands.
class Renderer;

class PrimitiveCommand : public RenderCommand
{
public:
    PrimitiveCommand();

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
              BlendFunc blendType, Primitive* primitive, const Mat4& mv, std::uint32_t flags);
    // Draws, and counts one batch of the primitive's count on the renderer that runs it.
    void execute(Renderer* renderer) const;

    GLuint getTextureID() const { return _textureID; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    const BlendFunc& getBlendType() const { return _blendType; }
    Primitive* getPrimitive() const { return _primitive; }
    const Mat4& getModelView() const { return _mv; }

private:
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr;
    BlendFunc _blendType = BlendFunc::DISABLE;
    Primitive* _primitive = nullptr;
    Mat4 _mv;
};

} // namespace kite
