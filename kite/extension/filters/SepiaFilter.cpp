/*
 * Supplies a filter without an adjustable value: both setParameter overloads only call
 * ensureProgram, the float one ignoring its argument, and createProgram pairs the sepia fragment
 * source with the MVP vertex stage.
 */
#include "kite/extension/filters/SepiaFilter.h"

#include "kite/extension/filters/FilterCreation.h"
#include "kite/extension/filters/FilterShaders.h"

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

GLProgram* SepiaFilter::createProgram()
{
    return programWithMVPVertex(filtershaders::sepiaFrag);
}

} // namespace kite::extension
