#pragma once

#include "kite/scene/filters/SingleFloatParamFilter.h"

namespace kite::extension {

// Colours moved away from (above 1) or towards (below 1) their luminance.
class SaturationFilter : public SingleFloatParamFilter
{
public:
    SaturationFilter();
    static SaturationFilter* create();
    static SaturationFilter* create(float value);
};

} // namespace kite::extension
