/*
 * Binds the brightness shader to the shared single-value filter and supplies its two creators.
 */
#include "kite/scene/filters/BrightnessFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

// At 0 the shader leaves a colour as it is; 0.25 turns a component of 0.5 into 0.75.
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
