/*
 * Binds the exposure shader to the shared single-value filter and supplies its two creators.
 */
#include "kite/scene/filters/ExposureFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

// At 0 the factor is 1; 10 multiplies colours by 1024 and -10 divides them by 1024.
ExposureFilter::ExposureFilter()
    : SingleFloatParamFilter(
        {"ktFilterShader_exposure", "u_exposure", filtershaders::exposureFrag, 0.0f, -10.0f, 10.0f})
{
}

ExposureFilter* ExposureFilter::create()
{
    return createFilter<ExposureFilter>();
}

ExposureFilter* ExposureFilter::create(float value)
{
    return createFilterWith<ExposureFilter>(value);
}

} // namespace kite::extension
