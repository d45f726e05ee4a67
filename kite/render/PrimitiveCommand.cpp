/*
 * Carries one primitive and its draw state from the owner's init to the renderer's execute, which
 * sets texture, blend and program before drawing.
 */
#include "kite/render/PrimitiveCommand.h"

#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Primitive.h"
#include "kite/render/Renderer.h"

namespace kite {

PrimitiveCommand::PrimitiveCommand()
{
    _type = Type::PRIMITIVE_COMMAND;
}

void PrimitiveCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                            BlendFunc blendType, Primitive* primitive, const Mat4& mv,
                            std::uint32_t flags)
{
    RenderCommand::init(globalOrder, mv, flags);
    // Kept as a bare pointer without retain, so the owner must keep the primitive alive until the
    // frame is rendered.
    _primitive = primitive;
    _mv = mv;
    _textureID = textureID;
    _glProgramState = glProgramState;
    _blendType = blendType;
}

void PrimitiveCommand::execute(Renderer* renderer) const
{
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    if (_glProgramState)
        _glProgramState->apply(*renderer, _mv);
    // Without a primitive the state above is still applied, but nothing is drawn or counted.
    if (_primitive == nullptr)
        return;

    _primitive->draw();
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(_primitive->getCount());
}

} // namespace kite
