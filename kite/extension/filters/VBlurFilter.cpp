/*
 * Configures the blur base class with a name, the vBlurFrag source and a true flag; both create
 * overloads delegate to shared templates.
 */
#include "kite/extension/filters/VBlurFilter.h"

#include "kite/extension/filters/FilterCreation.h"
#include "kite/extension/filters/FilterShaders.h"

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
