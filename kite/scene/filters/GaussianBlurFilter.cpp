/*
 * Adds a resolution uniform to the blur base, uploaded after the base's own uniforms.
 */
#include "kite/scene/filters/GaussianBlurFilter.h"

#include "kite/render/GLProgramState.h"

namespace kite::extension {

GaussianBlurFilter::GaussianBlurFilter(const char* shaderKey, const char* fragmentSource)
    : BlurBaseFilter(shaderKey, fragmentSource, false)
{
}

void GaussianBlurFilter::initSprite(FilteredSprite*)
{
    // Set before the upload that reads it: a radius of 8 then spaces the taps 8/1024, about 0.0078
    // of the texture, apart.
    _resolution = 1024;
    uploadUniforms(nullptr);
}

void GaussianBlurFilter::uploadUniforms(GLProgram* program)
{
    BlurBaseFilter::uploadUniforms(program);
    if (GLProgramState* state = getGLProgramState())
        state->setUniformFloat("u_resolution", _resolution);
}

} // namespace kite::extension
