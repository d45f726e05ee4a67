/*
 * Hands SingleFloatParamFilter the program key, uniform name and fragment stage for gamma; the
 * creators differ only in whether they pass a value on to the creation helper.
 */
#include "kite/scene/filters/GammaFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

GammaFilter::GammaFilter()
    : SingleFloatParamFilter(
        {"ktFilterShader_gamma", "u_gamma", filtershaders::gammaFrag, 1.0f, 0.0f, 3.0f})
{
}

GammaFilter* GammaFilter::create()
{
    return createFilter<GammaFilter>();
}

GammaFilter* GammaFilter::create(float value)
{
    return createFilterWith<GammaFilter>(value);
}

} // namespace kite::extension
