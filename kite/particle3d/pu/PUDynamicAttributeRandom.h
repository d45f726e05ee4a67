#pragma once

#include "kite/particle3d/pu/PUDynamicAttribute.h"

namespace kite {

// A uniform draw between min and max from the process-wide random engine, for every input.
class PUDynamicAttributeRandom : public PUDynamicAttribute
{
public:
    PUDynamicAttributeRandom()
        : PUDynamicAttribute(RANDOM)
    {
    }

    float getValue(float x) override;
    void copyAttributesTo(PUDynamicAttribute* target) override;
    PUDynamicAttribute* clone() override { return cloneAs<PUDynamicAttributeRandom>(); }
    void setMin(float min) { _min = min; }
    void setMax(float max) { _max = max; }
    float getMin() const { return _min; }
    float getMax() const { return _max; }

private:
    float _min = 0.0f;
    float _max = 0.0f;
};

} // namespace kite
