/*
 * Draws a sprite in sepia under a vignette whose frame is the window size, read when the filter is
 * applied to a sprite.
 */
#include "kite/scene/filters/DropShadowFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/GLProgramState.h"

namespace kite::extension {

DropShadowFilter::DropShadowFilter()
    : Filter("ktFilterShader_drop_shadow")
{
}

DropShadowFilter* DropShadowFilter::create()
{
    return createFilter<DropShadowFilter>();
}

DropShadowFilter* DropShadowFilter::create(float)
{
    return createFilter<DropShadowFilter>();
}

void DropShadowFilter::initSprite(FilteredSprite*)
{
    // The vignette is centred on whatever window the game has, not a fixed one.
    const Size window = WindowMetrics::ofWindow().sizeInPixels();
    // The shader divides gl_FragCoord, which counts pixels, by this size: in an 800 x 600 window,
    // pixel (400, 300) lands on the centre.
    _resolution = Vec2(window.width, window.height);
    // The program comes first, since uploadUniforms writes nothing while there is no program
    // state.
    ensureProgram();
    uploadUniforms(nullptr);
}

GLProgram* DropShadowFilter::createProgram()
{
    return programWithMVPVertex(filtershaders::dropShadowFrag);
}

void DropShadowFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState())
        state->setUniformVec2("u_resolution", _resolution);
}

} // namespace kite::extension
