#pragma once

#include "kite/scene/filters/SingleFloatParamFilter.h"

namespace kite::extension {

// Each colour component raised to the gamma.
class GammaFilter : public SingleFloatParamFilter
{
public:
    GammaFilter();
    static GammaFilter* create();
    static GammaFilter* create(float value);
};

} // namespace kite::extension
