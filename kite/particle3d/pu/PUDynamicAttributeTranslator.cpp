/*
 * Builds a dynamic attribute from an object node of a script. translate() picks the class from the
 * node's name, feeds it the properties through applyProperty() and lastly leaves the attribute in
 * the node's context. Meanwhile the two methods share it through _dynamicAttribute; a null from
 * ofType() marks a setting that does not fit its kind. Values that cannot be used are passed over
 * and the earlier setting stays, whereas unknown keywords and unexpected node types are reported.
 */
#include "kite/particle3d/pu/PUDynamicAttributeTranslator.h"

#include "kite/particle3d/pu/PUDynamicAttributeCurved.h"
#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUDynamicAttributeOscillate.h"
#include "kite/particle3d/pu/PUDynamicAttributeRandom.h"
#include "kite/particle3d/pu/PUKeywords.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/runtime/Vec2.h"

namespace kite {

namespace {

bool is(const std::string& text, PUKeyword keyword)
{
    return text == puKeyword(keyword);
}

// Makes the attribute with a plain new, so it is not autoreleased and its later holder has to
// release it. A name that matches no other kind gives a fixed attribute, whose value is 0.
PUDynamicAttribute* makeAttribute(const std::string& kind)
{
    if (is(kind, PUKeyword::KW_DYN_RANDOM))
        return new PUDynamicAttributeRandom;
    // Linear is the curve's default, so only the spline kind below has to set a type.
    if (is(kind, PUKeyword::KW_DYN_CURVED_LINEAR))
        return new PUDynamicAttributeCurved;
    if (is(kind, PUKeyword::KW_DYN_CURVED_SPLINE))
    {
        auto* curved = new PUDynamicAttributeCurved;
        curved->setInterpolationType(PUDynamicAttributeCurved::SPLINE);
        return curved;
    }
    if (is(kind, PUKeyword::KW_DYN_OSCILLATE))
        return new PUDynamicAttributeOscillate;
    return new PUDynamicAttributeFixed;
}

// The attribute as the given class when it is of that type, else null.
template <class Attribute>
Attribute* ofType(PUDynamicAttribute* attribute, PUDynamicAttribute::Type type)
{
    return attribute->getType() == type ? static_cast<Attribute*>(attribute) : nullptr;
}

// One float for a setter of the kind; skipped when the value is not one number.
template <class Attribute>
void setFloat(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, Attribute* attribute,
              void (Attribute::*setter)(float))
{
    // Has no start value: it is read only after getFloat() has succeeded. The checks run left to
    // right, so validateProperty() comes before front(), which needs a list that is not empty.
    float value;
    if (attribute
        && PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_REAL)
        && PUScriptTranslator::getFloat(property->values.front(), &value))
        (attribute->*setter)(value);
}

} // namespace

void PUDynamicAttributeTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    // Any other node is ignored without a report, and _dynamicAttribute keeps what it held.
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    _dynamicAttribute = makeAttribute(object->name);

    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT)
            processNode(compiler, child);
        else if (child->type == ANT_PROPERTY)
        {
            auto* property = static_cast<PUPropertyAbstractNode*>(child);
            if (!applyProperty(compiler, property))
                reportUnexpectedProperty(compiler, property);
        }
        else
            reportUnexpectedToken(compiler, child);
    }

    // The script gives control points in any order; the curve needs them sorted.
    if (auto* curved =
            ofType<PUDynamicAttributeCurved>(_dynamicAttribute, PUDynamicAttribute::CURVED))
        curved->processControlPoints();
    // Set last, after the children and the sort, so the context receives a filled attribute; child
    // objects handled above do not find it there yet.
    object->context = _dynamicAttribute;
}

// True means that the keyword is known, even if its value was not used; only false makes
// translate() report the property.
bool PUDynamicAttributeTranslator::applyProperty(PUScriptCompiler* compiler,
                                                 PUPropertyAbstractNode* property)
{
    const std::string& keyword = property->name;
    // At most one of the three pointers is non-null, and for a fixed attribute none is.
    auto* random = ofType<PUDynamicAttributeRandom>(_dynamicAttribute, PUDynamicAttribute::RANDOM);
    auto* curved = ofType<PUDynamicAttributeCurved>(_dynamicAttribute, PUDynamicAttribute::CURVED);
    auto* oscillate =
        ofType<PUDynamicAttributeOscillate>(_dynamicAttribute, PUDynamicAttribute::OSCILLATE);

    // A keyword of another kind's block is skipped silently, like a value that fails validation.
    if (is(keyword, PUKeyword::KW_MIN))
        setFloat(compiler, property, random, &PUDynamicAttributeRandom::setMin);
    else if (is(keyword, PUKeyword::KW_MAX))
        setFloat(compiler, property, random, &PUDynamicAttributeRandom::setMax);
    else if (is(keyword, PUKeyword::KW_CONTROL_POINT))
    {
        // Points add up, one for each property, while a repeated float keyword overwrites the
        // earlier value.
        Vec2 point;
        if (curved && validateProperty(compiler, property, keyword, VAL_VECTOR2)
            && getVector2(property->values.begin(), property->values.end(), &point))
            curved->addControlPoint(point.x, point.y);
    }
    else if (is(keyword, PUKeyword::KW_OSCILLATE_FREQUENCY))
        setFloat(compiler, property, oscillate, &PUDynamicAttributeOscillate::setFrequency);
    else if (is(keyword, PUKeyword::KW_OSCILLATE_PHASE))
        setFloat(compiler, property, oscillate, &PUDynamicAttributeOscillate::setPhase);
    else if (is(keyword, PUKeyword::KW_OSCILLATE_BASE))
        setFloat(compiler, property, oscillate, &PUDynamicAttributeOscillate::setBase);
    else if (is(keyword, PUKeyword::KW_OSCILLATE_AMPLITUDE))
        setFloat(compiler, property, oscillate, &PUDynamicAttributeOscillate::setAmplitude);
    else if (is(keyword, PUKeyword::KW_OSCILLATE_TYPE))
    {
        std::string type;
        if (!oscillate || !validateProperty(compiler, property, keyword, VAL_STRING)
            || !getString(property->values.front(), &type))
            return true;
        // Another word leaves the type as it was, sine by default, and still counts as handled.
        if (is(type, PUKeyword::KW_SINE))
            oscillate->setOscillationType(PUDynamicAttributeOscillate::SINE);
        else if (is(type, PUKeyword::KW_SQUARE))
            oscillate->setOscillationType(PUDynamicAttributeOscillate::SQUARE);
    }
    else
        return false;
    return true;
}

} // namespace kite
