#pragma once

#include "kite/particle3d/pu/PUDynamicAttribute.h"

namespace kite {

// How emitters and affectors read their dynamic settings: a missing attribute gives the default.
class PUDynamicAttributeEvaluator
{
public:
    float evaluate(PUDynamicAttribute* attribute, float x, float defaultValue) const
    {
        return attribute ? attribute->getValue(x) : defaultValue;
    }
};

} // namespace kite
