#pragma once

#include "kite/scene/filters/SingleFloatParamFilter.h"

namespace kite::extension {

// The brightness added to every colour component.
class BrightnessFilter : public SingleFloatParamFilter
{
public:
    BrightnessFilter();
    static BrightnessFilter* create();
    static BrightnessFilter* create(float value);
};

} // namespace kite::extension
