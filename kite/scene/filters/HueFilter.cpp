/*
 * Feeds the hue shader through SingleFloatParamFilter, overriding the conversion from the value
 * given to the value kept.
 */
#include "kite/scene/filters/HueFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

#include <cmath>

namespace kite::extension {

HueFilter::HueFilter()
    : SingleFloatParamFilter({"ktFilterShader_hue", "u_hueAdjust", filtershaders::hueFrag, 0.0f})
{
}

HueFilter* HueFilter::create()
{
    return createFilter<HueFilter>();
}

HueFilter* HueFilter::create(float value)
{
    return createFilterWith<HueFilter>(value);
}

float HueFilter::toParameter(float degrees) const
{
    // fmod keeps the sign: 450 becomes 90 degrees, about 1.571, and -450 becomes -90, about
    // -1.571.
    return static_cast<float>(std::fmod(static_cast<double>(degrees), 360.0) * M_PI / 180.0);
}

} // namespace kite::extension
