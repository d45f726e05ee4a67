#pragma once

#include "kite/scene/filters/SingleFloatParamFilter.h"

namespace kite::extension {

// Colours turned around the hue circle; the parameter is given in degrees and kept in radians.
class HueFilter : public SingleFloatParamFilter
{
public:
    HueFilter();
    static HueFilter* create();
    static HueFilter* create(float value);

protected:
    // fmod(degrees, 360) in radians: a full turn and its multiples are no turn.
    float toParameter(float degrees) const override;
};

} // namespace kite::extension
