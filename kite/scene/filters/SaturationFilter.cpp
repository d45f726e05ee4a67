/*
 * Configures the shared one-number filter for saturation; storing, clamping and uploading are
 * inherited.
 */
#include "kite/scene/filters/SaturationFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

// The default is 1 and the range 0 to 2: setParameter(3) stores 2, setParameter(-1) stores 0.
SaturationFilter::SaturationFilter()
    : SingleFloatParamFilter({"ktFilterShader_saturation", "u_saturation",
                              filtershaders::saturationFrag, 1.0f, 0.0f, 2.0f})
{
}

SaturationFilter* SaturationFilter::create()
{
    return createFilter<SaturationFilter>();
}

SaturationFilter* SaturationFilter::create(float value)
{
    return createFilterWith<SaturationFilter>(value);
}

} // namespace kite::extension
