/*
 * Sharpens a sprite with a strength and a sample step per axis. The setters only store their
 * values; initSprite settles the step from the sprite's size where a pixel distance was given,
 * asks for the program and uploads the three uniforms.
 */
#include "kite/scene/filters/SharpenFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/scene/filters/FilteredSprite.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"

namespace kite::extension {

SharpenFilter::SharpenFilter()
    : Filter("ktFilterShader_sharpen")
{
}

SharpenFilter* SharpenFilter::create()
{
    return createFilter<SharpenFilter>();
}

SharpenFilter* SharpenFilter::create(float sharpness, float widthFactor, float heightFactor)
{
    return createFilterWith<SharpenFilter>(sharpness, widthFactor, heightFactor);
}

SharpenFilter* SharpenFilter::create(float sharpness, int amount)
{
    return createFilterWith<SharpenFilter>(sharpness, amount);
}

void SharpenFilter::setParameter(float sharpness, float widthFactor, float heightFactor)
{
    _sharpness = sharpness;
    _widthFactor = widthFactor;
    _heightFactor = heightFactor;
}

void SharpenFilter::setParameter(float sharpness, int amount)
{
    // The distance stays in pixels here: the sprite's size is not known until initSprite.
    _sharpness = sharpness;
    _amount = amount;
}

void SharpenFilter::initSprite(FilteredSprite* sprite)
{
    const Size& size = sprite->getContentSize();
    // An amount of 2 on a 200 by 100 sprite gives factors 0.01 and 0.02. With an amount of 0, or a
    // sprite with an empty side, the stored factors are used as they are.
    if (_amount != 0 && size.width > 0 && size.height > 0)
    {
        _widthFactor = static_cast<float>(_amount) / size.width;
        _heightFactor = static_cast<float>(_amount) / size.height;
    }
    // The factors must be settled by now, since the upload sends what the fields hold.
    ensureProgram();
    uploadUniforms(nullptr);
}

GLProgram* SharpenFilter::createProgram()
{
    return GLProgram::createWithByteArrays(filtershaders::sharpenVert, filtershaders::sharpenFrag);
}

void SharpenFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState())
    {
        state->setUniformFloat("u_sharpness", _sharpness);
        state->setUniformFloat("u_widthFactor", _widthFactor);
        state->setUniformFloat("u_heightFactor", _heightFactor);
    }
}

} // namespace kite::extension
