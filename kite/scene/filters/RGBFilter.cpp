/*
 * Scales the colour channels by three uniforms. The setter stores the factors and asks for the
 * program; uploadUniforms sends them to the program state and does nothing while there is none.
 */
#include "kite/scene/filters/RGBFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/render/GLProgramState.h"

namespace kite::extension {

RGBFilter::RGBFilter()
    : Filter("ktFilterShader_rgb")
{
}

RGBFilter* RGBFilter::create()
{
    return createFilter<RGBFilter>();
}

RGBFilter* RGBFilter::create(float red, float green, float blue)
{
    return createFilterWith<RGBFilter>(red, green, blue);
}

void RGBFilter::setParameter(float red, float green, float blue)
{
    // Stored before the program is asked for, so that an upload made during its set-up reads these
    // values.
    _red = red;
    _green = green;
    _blue = blue;
    ensureProgram();
}

GLProgram* RGBFilter::createProgram()
{
    return programWithProjectionVertex(filtershaders::rgbFrag);
}

void RGBFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState())
    {
        state->setUniformFloat("u_redAdj", _red);
        state->setUniformFloat("u_greenAdj", _green);
        state->setUniformFloat("u_blueAdj", _blue);
    }
}

} // namespace kite::extension
