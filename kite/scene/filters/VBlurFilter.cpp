/*
 * Ties the shared blur base to this filter's shader key and fragment stage; apart from the two
 * creators, its behaviour is inherited.
 */
#include "kite/scene/filters/VBlurFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

VBlurFilter::VBlurFilter()
    : BlurBaseFilter("ktFilterShader_vblur", filtershaders::vBlurFrag, true)
{
}

VBlurFilter* VBlurFilter::create()
{
    return createFilter<VBlurFilter>();
}

VBlurFilter* VBlurFilter::create(float radius)
{
    return createFilterWith<VBlurFilter>(radius);
}

} // namespace kite::extension
