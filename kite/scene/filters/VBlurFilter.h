#pragma once

#include "kite/scene/filters/BlurBaseFilter.h"

namespace kite::extension {

// Fifteen taps along the y axis, up to the radius either side.
class VBlurFilter : public BlurBaseFilter
{
public:
    VBlurFilter();
    static VBlurFilter* create();
    static VBlurFilter* create(float radius);
};

} // namespace kite::extension
