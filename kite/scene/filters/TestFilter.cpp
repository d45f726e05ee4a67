/*
 * Points two extra samplers at the sprite's own texture. This happens in initSprite and not in
 * uploadUniforms, because the texture is known only from the sprite.
 */
#include "kite/scene/filters/TestFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/scene/filters/FilteredSprite.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Texture2D.h"

namespace kite::extension {

TestFilter::TestFilter()
    : Filter("ktFilterShader_test")
{
}

TestFilter* TestFilter::create()
{
    return createFilter<TestFilter>();
}

TestFilter* TestFilter::create(float)
{
    // The number is dropped, so both creators give the same filter.
    return createFilter<TestFilter>();
}

void TestFilter::initSprite(FilteredSprite* sprite)
{
    ensureProgram();
    GLProgramState* state = getGLProgramState();
    Texture2D* texture = sprite->getTexture();
    // Without a program state or a texture the samplers are left unset.
    if (state && texture)
    {
        state->setUniformTexture("u_texture1", texture->getName());
        state->setUniformTexture("u_mask", texture->getName());
    }
}

GLProgram* TestFilter::createProgram()
{
    return programWithMVPVertex(filtershaders::testFrag);
}

} // namespace kite::extension
