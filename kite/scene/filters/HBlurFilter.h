#pragma once

#include "kite/scene/filters/BlurBaseFilter.h"

namespace kite::extension {

// Fifteen taps along the x axis, up to the radius either side.
class HBlurFilter : public BlurBaseFilter
{
public:
    HBlurFilter();
    static HBlurFilter* create();
    static HBlurFilter* create(float radius);
};

} // namespace kite::extension
