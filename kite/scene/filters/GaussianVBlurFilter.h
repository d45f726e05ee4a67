#pragma once

#include "kite/scene/filters/GaussianBlurFilter.h"

namespace kite::extension {

// Nine taps along the y axis.
class GaussianVBlurFilter : public GaussianBlurFilter
{
public:
    GaussianVBlurFilter();
    static GaussianVBlurFilter* create();
    static GaussianVBlurFilter* create(float radius);
};

} // namespace kite::extension
