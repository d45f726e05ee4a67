#pragma once

#include "kite/scene/filters/SingleFloatParamFilter.h"

namespace kite::extension {

// Colours scaled by two to the power of the exposure.
class ExposureFilter : public SingleFloatParamFilter
{
public:
    ExposureFilter();
    static ExposureFilter* create();
    static ExposureFilter* create(float value);
};

} // namespace kite::extension
