/*
 * Joins the Gaussian blur base to the vertical fragment stage, under a program key distinct from
 * the horizontal one's; the second creator passes a radius to the creation helper.
 */
#include "kite/scene/filters/GaussianVBlurFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

GaussianVBlurFilter::GaussianVBlurFilter()
    : GaussianBlurFilter("ktFilterShader_gaussian_vblur", filtershaders::gaussianVBlurFrag)
{
}

GaussianVBlurFilter* GaussianVBlurFilter::create()
{
    return createFilter<GaussianVBlurFilter>();
}

GaussianVBlurFilter* GaussianVBlurFilter::create(float radius)
{
    return createFilterWith<GaussianVBlurFilter>(radius);
}

} // namespace kite::extension
