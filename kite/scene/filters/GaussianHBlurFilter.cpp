/*
 * Joins the Gaussian blur base to the horizontal fragment stage, under a program key distinct from
 * the vertical one's; the second creator passes a radius to the creation helper.
 */
#include "kite/scene/filters/GaussianHBlurFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

GaussianHBlurFilter::GaussianHBlurFilter()
    : GaussianBlurFilter("ktFilterShader_gaussian_hblur", filtershaders::gaussianHBlurFrag)
{
}

GaussianHBlurFilter* GaussianHBlurFilter::create()
{
    return createFilter<GaussianHBlurFilter>();
}

GaussianHBlurFilter* GaussianHBlurFilter::create(float radius)
{
    return createFilterWith<GaussianHBlurFilter>(radius);
}

} // namespace kite::extension
