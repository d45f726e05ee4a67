#pragma once

#include "kite/render/RenderCommand.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Mat4.h"

#include <cstdint>

namespace kite {

class GLProgram;
class TextureAtlas;

// Draws a whole texture atlas with one program, alone (pending batches are drawn first).
class Renderer;

class BatchCommand : public RenderCommand
{
public:
    BatchCommand();

    void init(float globalZOrder, GLProgram* shader, BlendFunc blendType,
              TextureAtlas* textureAtlas, const Mat4& modelViewTransform, std::uint32_t flags);
    // Draws the atlas, counted by the renderer that runs the command.
    void execute(Renderer* renderer);

private:
    std::uint32_t _textureID = 0;
    GLProgram* _shader = nullptr;
    BlendFunc _blendType = BlendFunc::DISABLE;
    TextureAtlas* _textureAtlas = nullptr;
    Mat4 _mv;
};

} // namespace kite
