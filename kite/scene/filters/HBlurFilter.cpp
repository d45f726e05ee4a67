/*
 * Joins the blur base to the plain horizontal fragment stage under its own program key; the
 * creators differ in whether a radius is passed on.
 */
#include "kite/scene/filters/HBlurFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

HBlurFilter::HBlurFilter()
    : BlurBaseFilter("ktFilterShader_hblur", filtershaders::hBlurFrag, true)
{
}

HBlurFilter* HBlurFilter::create()
{
    return createFilter<HBlurFilter>();
}

HBlurFilter* HBlurFilter::create(float radius)
{
    return createFilterWith<HBlurFilter>(radius);
}

} // namespace kite::extension
