#pragma once

#include "kite/scene/filters/SingleFloatParamFilter.h"

namespace kite::extension {

// The distance of every colour from mid grey, scaled.
class ContrastFilter : public SingleFloatParamFilter
{
public:
    ContrastFilter();
    static ContrastFilter* create();
    static ContrastFilter* create(float value);
};

} // namespace kite::extension
