/*
 * Keeps one owned attribute, which reset swaps and evaluate reads; copyTo hands the target's reset
 * a fresh clone, so the two never share one.
 */
#include "kite/particle3d/pu/PUAffectorAttribute.h"

#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"

namespace kite {

PUAffectorAttribute::PUAffectorAttribute(float defaultValue)
{
    auto* fixed = new PUDynamicAttributeFixed();
    fixed->setValue(defaultValue);
    _attribute = fixed;
}

PUAffectorAttribute::~PUAffectorAttribute()
{
    reset(nullptr);
}

void PUAffectorAttribute::reset(PUDynamicAttribute* attribute)
{
    // Setting the attribute already held must do nothing, since releasing it first could leave a
    // dangling pointer.
    if (attribute == _attribute)
        return;
    if (_attribute)
        _attribute->release();
    _attribute = attribute;
}

float PUAffectorAttribute::evaluate(float x) const
{
    return _attribute ? _attribute->getValue(x) : 0.0f;
}

void PUAffectorAttribute::copyTo(PUAffectorAttribute& target) const
{
    target.reset(_attribute ? _attribute->clone() : nullptr);
}

} // namespace kite
