/*
 * Keeps a haze distance and a slope, both 0 until set, and uploads them as two separate uniforms
 * of the haze fragment stage.
 */
#include "kite/scene/filters/HazeFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/render/GLProgramState.h"

#include <algorithm>

namespace kite::extension {

HazeFilter::HazeFilter()
    : Filter("ktFilterShader_haze")
{
}

HazeFilter* HazeFilter::create()
{
    return createFilter<HazeFilter>();
}

HazeFilter* HazeFilter::create(float hazeDistance, float slope)
{
    return createFilterWith<HazeFilter>(hazeDistance, slope);
}

void HazeFilter::setParameter(float hazeDistance, float slope)
{
    // A distance of 0.8 is kept as 0.5 and one of -2 as -0.5, so the getters may return other
    // values than were passed. Both are stored before the program is ensured.
    _hazeDistance = std::clamp(hazeDistance, -0.5f, 0.5f);
    _slope = std::clamp(slope, -0.5f, 0.5f);
    ensureProgram();
}

GLProgram* HazeFilter::createProgram()
{
    return programWithProjectionVertex(filtershaders::hazeFrag);
}

void HazeFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState())
    {
        state->setUniformFloat("u_hazeDistance", _hazeDistance);
        state->setUniformFloat("u_slope", _slope);
    }
}

} // namespace kite::extension
