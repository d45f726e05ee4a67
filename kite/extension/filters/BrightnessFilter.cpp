/*
 * Hands the base class everything specific to this filter in one initialiser: two names, the
 * fragment source and three floats. Both create overloads delegate to shared templates.
 */
#include "kite/extension/filters/BrightnessFilter.h"

#include "kite/extension/filters/FilterCreation.h"
#include "kite/extension/filters/FilterShaders.h"

namespace kite::extension {

BrightnessFilter::BrightnessFilter()
    : SingleFloatParamFilter({"ktFilterShader_brightness", "u_brightness",
                              filtershaders::brightnessFrag, 0.0f, -1.0f, 1.0f})
{
}

BrightnessFilter* BrightnessFilter::create()
{
    return createFilter<BrightnessFilter>();
}

BrightnessFilter* BrightnessFilter::create(float value)
{
    return createFilterWith<BrightnessFilter>(value);
}

} // namespace kite::extension
