/*
 * Turns a picture grey with four weights, sent to the shader as one vector uniform. Setting the
 * weights also ensures that the program exists.
 */
#include "kite/scene/filters/GrayFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"
#include "kite/render/GLProgramState.h"
#include "kite/runtime/Vec4.h"

namespace kite::extension {

GrayFilter::GrayFilter()
    : Filter("ktFilterShader_gray")
{
}

GrayFilter* GrayFilter::create()
{
    GrayFilter* filter = createFilter<GrayFilter>();
    // No setParameter call happens on this path, so the program is ensured here, with the default
    // weights.
    if (filter)
        filter->ensureProgram();
    return filter;
}

GrayFilter* GrayFilter::create(const Color4F& weights)
{
    return createFilterWith<GrayFilter>(weights);
}

GrayFilter* GrayFilter::create(float r, float g, float b, float a)
{
    return createFilterWith<GrayFilter>(Color4F(r, g, b, a));
}

void GrayFilter::setParameter(const Color4F& weights)
{
    // Stored first, so that an upload made while the program is ensured reads the new weights.
    _weights = weights;
    ensureProgram();
}

void GrayFilter::setParameter(float r, float g, float b, float a)
{
    setParameter(Color4F(r, g, b, a));
}

GLProgram* GrayFilter::createProgram()
{
    return programWithProjectionVertex(filtershaders::grayFrag);
}

void GrayFilter::uploadUniforms(GLProgram*)
{
    // With the default weights an opaque red texel (1, 0, 0, 1) sums to 0.299, its alpha adding
    // nothing.
    if (GLProgramState* state = getGLProgramState())
        state->setUniformVec4("u_grayParam", Vec4(_weights.r, _weights.g, _weights.b, _weights.a));
}

} // namespace kite::extension
