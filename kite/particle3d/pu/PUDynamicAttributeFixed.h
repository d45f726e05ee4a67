/*
 * Ignores the input: getValue() returns the stored number, 0 until setValue() is called, and
 * clone() gives a new object whose value can then change on its own.
 */
#pragma once

#include "kite/particle3d/pu/PUDynamicAttribute.h"

namespace kite {

// The same value for every input.
class PUDynamicAttributeFixed : public PUDynamicAttribute
{
public:
    PUDynamicAttributeFixed()
        : PUDynamicAttribute(FIXED)
    {
    }

    float getValue(float x) override { return _value; }
    void copyAttributesTo(PUDynamicAttribute* target) override;
    PUDynamicAttribute* clone() override { return cloneAs<PUDynamicAttributeFixed>(); }
    virtual void setValue(float value) { _value = value; }

private:
    float _value = 0.0f;
};

} // namespace kite
