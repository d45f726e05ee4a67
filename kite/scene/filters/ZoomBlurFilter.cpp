/*
 * Streaks a picture towards a centre point. The setter stores the size and centre and asks for the
 * program; uploadUniforms passes them on, the centre as one two-part vector, when a program state
 * exists.
 */
#include "kite/scene/filters/ZoomBlurFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/render/GLProgramState.h"
#include "kite/runtime/Vec2.h"

namespace kite::extension {

ZoomBlurFilter::ZoomBlurFilter()
    : Filter("ktFilterShader_zoom_blur")
{
}

ZoomBlurFilter* ZoomBlurFilter::create()
{
    return createFilter<ZoomBlurFilter>();
}

ZoomBlurFilter* ZoomBlurFilter::create(float blurSize, float centerX, float centerY)
{
    return createFilterWith<ZoomBlurFilter>(blurSize, centerX, centerY);
}

void ZoomBlurFilter::setParameter(float blurSize, float centerX, float centerY)
{
    // Set ahead of ensureProgram, so an upload it leads to sees the new values. Until a setter
    // runs, the centre is (0.5, 0.5), the middle of the texture.
    _blurSize = blurSize;
    _centerX = centerX;
    _centerY = centerY;
    ensureProgram();
}

GLProgram* ZoomBlurFilter::createProgram()
{
    return programWithProjectionVertex(filtershaders::zoomBlurFrag);
}

void ZoomBlurFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState())
    {
        state->setUniformFloat("u_blurSize", _blurSize);
        state->setUniformVec2("u_blurCenter", Vec2(_centerX, _centerY));
    }
}

} // namespace kite::extension
