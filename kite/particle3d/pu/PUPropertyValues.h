#pragma once

#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PUScriptTranslator.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <optional>
#include <string>

namespace kite {

class PUDynamicAttribute;

// Validates a property's value as one kind and reads it; false, the output untouched, when either
// fails. Every translator of the particle families reads its properties through these.
namespace puproperty {

inline bool readReal(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, float* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_REAL)
           && PUScriptTranslator::getFloat(property->values.front(), value);
}

inline bool readUInt(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                     unsigned int* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_UINT)
           && PUScriptTranslator::getUInt(property->values.front(), value);
}

inline bool readBool(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, bool* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_BOOL)
           && PUScriptTranslator::getBoolean(property->values.front(), value);
}

inline bool readString(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                       std::string* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_STRING)
           && PUScriptTranslator::getString(property->values.front(), value);
}

inline bool readVector3(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, Vec3* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_VECTOR3)
           && PUScriptTranslator::getVector3(property->values.begin(), property->values.end(),
                                             value);
}

inline bool readQuaternion(PUScriptCompiler* compiler, PUPropertyAbstractNode* property,
                           Quaternion* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_QUATERNION)
           && PUScriptTranslator::getQuaternion(property->values.begin(), property->values.end(),
                                                value);
}

// A colour passes with three or four numbers but is read as four, so three change nothing.
inline bool readColour(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, Vec4* value)
{
    Vec4 colour;
    if (!PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_COLOUR)
        || property->values.size() != 4
        || !PUScriptTranslator::getVector4(property->values.begin(), property->values.end(),
                                           &colour))
        return false;
    *value = colour;
    return true;
}

// A fixed attribute of the property's one number, owned by the caller; null when it is not one.
PUDynamicAttribute* readFixedAttribute(PUScriptCompiler* compiler,
                                       PUPropertyAbstractNode* property);
// The attribute a nested block builds, owned by the caller; null when it builds none.
PUDynamicAttribute* readAttributeObject(PUScriptCompiler* compiler, PUAbstractNode* object);

// Hands `attribute` to the setter when there is one: true when it was applied.
template <class Target>
bool applyAttribute(Target* target, void (Target::*setter)(PUDynamicAttribute*),
                    PUDynamicAttribute* attribute)
{
    if (!attribute)
        return false;
    (target->*setter)(attribute);
    return true;
}

// A keyword of a dynamic setting and the setter it feeds.
template <class Target>
struct AttributeKeyword
{
    const char* keyword;
    void (Target::*setter)(PUDynamicAttribute*);
};

// The entry of `keywords` named `name`, or null.
template <class Target, size_t N>
const AttributeKeyword<Target>* findAttributeKeyword(const AttributeKeyword<Target> (&keywords)[N],
                                                     const std::string& name)
{
    for (const AttributeKeyword<Target>& entry : keywords)
    {
        if (name == entry.keyword)
            return &entry;
    }
    return nullptr;
}

// A property named after one of the keywords sets that setting to a fixed attribute of its one
// number: whether it was applied, or nothing when the property is none of them.
template <class Target, size_t N>
std::optional<bool> translateAttributeProperty(PUScriptCompiler* compiler, PUAbstractNode* node,
                                               const AttributeKeyword<Target> (&keywords)[N])
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* target = PUScriptTranslator::contextOf<Target>(property->parent);
    const AttributeKeyword<Target>* entry = findAttributeKeyword(keywords, property->name);
    if (!target || !entry)
        return std::nullopt;
    return applyAttribute(target, entry->setter, readFixedAttribute(compiler, property));
}

// A nested block named after one of the keywords sets that setting to the attribute it builds:
// true when the block was one of them.
template <class Target, size_t N>
bool translateAttributeObject(PUScriptCompiler* compiler, PUAbstractNode* node,
                              const AttributeKeyword<Target> (&keywords)[N])
{
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    auto* target = PUScriptTranslator::contextOf<Target>(object->parent);
    const AttributeKeyword<Target>* entry = findAttributeKeyword(keywords, object->cls);
    if (!target || !entry)
        return false;
    applyAttribute(target, entry->setter, readAttributeObject(compiler, object));
    return true;
}

} // namespace puproperty

} // namespace kite
