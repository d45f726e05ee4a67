/*
 * Stores in init() what drawing an atlas needs and replays it in execute() as program, uniforms,
 * texture, blend function and quads. The program and atlas are held as plain pointers, so both
 * must live until execute() has run.
 */
#include "kite/render/BatchCommand.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"

namespace kite {

BatchCommand::BatchCommand()
{
    _type = Type::BATCH_COMMAND;
}

void BatchCommand::init(float globalZOrder, GLProgram* shader, BlendFunc blendType,
                        TextureAtlas* textureAtlas, const Mat4& modelViewTransform,
                        std::uint32_t flags)
{
    RenderCommand::init(globalZOrder, modelViewTransform, flags);
    Texture2D* texture = textureAtlas ? textureAtlas->getTexture() : nullptr;
    // execute() binds the name read here; an atlas without a texture gives 0, GL's name for no
    // texture.
    _textureID = texture ? texture->getName() : 0;
    _shader = shader;
    _blendType = blendType;
    _textureAtlas = textureAtlas;
    _mv = modelViewTransform;
}

void BatchCommand::execute(Renderer* renderer)
{
    if (_shader == nullptr || _textureAtlas == nullptr)
        return;

    _shader->use();
    _shader->setUniformsForBuiltins(*renderer, _mv);
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    _textureAtlas->setRenderer(renderer);
    _textureAtlas->drawQuads();
}

} // namespace kite
