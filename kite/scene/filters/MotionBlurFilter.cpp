/*
 * Blurs a sprite along an angle. The setter only stores size and angle, because the texture step
 * needs the sprite's width; initSprite works it out, asks for the program and uploads the step
 * through the program state.
 */
#include "kite/scene/filters/MotionBlurFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/scene/filters/FilteredSprite.h"
#include "kite/render/GLProgramState.h"

#include <algorithm>
#include <cmath>

namespace kite::extension {

MotionBlurFilter::MotionBlurFilter()
    : Filter("ktFilterShader_motion_blur")
{
}

MotionBlurFilter* MotionBlurFilter::create()
{
    return createFilter<MotionBlurFilter>();
}

MotionBlurFilter* MotionBlurFilter::create(float blurSize, float angle)
{
    return createFilterWith<MotionBlurFilter>(blurSize, angle);
}

void MotionBlurFilter::setParameter(float blurSize, float angle)
{
    // std::max keeps the step from turning backwards: -3 is stored as 0.
    _blurSize = std::max(blurSize, 0.0f);
    _angle = angle;
}

void MotionBlurFilter::initSprite(FilteredSprite* sprite)
{
    // Blur size 2 at 90 degrees on a sprite 100 wide gives a step of about (0, 0.02). A width of 0
    // gives a zero step instead of a division by zero.
    const double width = sprite->getContentSize().width;
    const double radians = static_cast<double>(_angle) * M_PI / 180.0;
    // Both steps are over the width: a sprite's texel is square in its own pixels.
    _texelStep = width > 0 ? Vec2(static_cast<float>(_blurSize * std::cos(radians) / width),
                                  static_cast<float>(_blurSize * std::sin(radians) / width))
                           : Vec2::ZERO;
    ensureProgram();
    uploadUniforms(nullptr);
}

GLProgram* MotionBlurFilter::createProgram()
{
    return programWithProjectionVertex(filtershaders::motionBlurFrag);
}

void MotionBlurFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState())
        state->setUniformVec2("u_directionalTexelStep", _texelStep);
}

} // namespace kite::extension
