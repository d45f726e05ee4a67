#include "kite/particle3d/pu/PUPropertyValues.h"

#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUDynamicAttributeTranslator.h"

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

PUDynamicAttribute* readAttributeObject(PUScriptCompiler* compiler, PUAbstractNode* object)
{
    PUDynamicAttributeTranslator attributeTranslator;
    attributeTranslator.translate(compiler, object);
    PUDynamicAttribute* attribute = attributeTranslator.getDynamicAttribute();
    // The block's context would otherwise still point at the attribute its new owner may release.
    if (attribute)
        object->context = nullptr;
    return attribute;
}

} // namespace puproperty

} // namespace kite
