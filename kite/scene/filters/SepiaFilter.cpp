/*
 * Gives a sprite a fixed tone with a program that takes no values from the filter, so both setters
 * do no more than ask for that program.
 */
#include "kite/scene/filters/SepiaFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

SepiaFilter::SepiaFilter()
    : Filter("ktFilterShader_sepia")
{
}

SepiaFilter* SepiaFilter::create()
{
    return createFilter<SepiaFilter>();
}

SepiaFilter* SepiaFilter::create(float ignored)
{
    return createFilterWith<SepiaFilter>(ignored);
}

void SepiaFilter::setParameter(float)
{
    ensureProgram();
}

void SepiaFilter::setParameter()
{
    ensureProgram();
}

// uploadUniforms is not overridden here, as there is no number to send.
GLProgram* SepiaFilter::createProgram()
{
    return programWithMVPVertex(filtershaders::sepiaFrag);
}

} // namespace kite::extension
