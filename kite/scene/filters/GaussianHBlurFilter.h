#pragma once

#include "kite/scene/filters/GaussianBlurFilter.h"

namespace kite::extension {

// Nine taps along the x axis.
class GaussianHBlurFilter : public GaussianBlurFilter
{
public:
    GaussianHBlurFilter();
    static GaussianHBlurFilter* create();
    static GaussianHBlurFilter* create(float radius);
};

} // namespace kite::extension
