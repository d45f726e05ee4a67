/*
 * Turns a property's one number into a newly allocated fixed attribute; the read comes first, so a
 * property that fails it allocates nothing.
 */
#include "kite/particle3d/pu/PUPropertyValues.h"

#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"

namespace kite {

namespace puproperty {

PUDynamicAttribute* readFixedAttribute(PUScriptCompiler* compiler, PUPropertyAbstractNode* property)
{
    float value = 0.0f;
    if (!readReal(compiler, property, &value))
        return nullptr;
    auto* attribute = new PUDynamicAttributeFixed();
    attribute->setValue(value);
    return attribute;
}

} // namespace puproperty

} // namespace kite
