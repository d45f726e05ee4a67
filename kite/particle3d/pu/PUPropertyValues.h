#pragma once

#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PUScriptTranslator.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <string>

namespace kite {

class PUDynamicAttribute;

// Validates a property's value as one kind and reads it; false, the output untouched, when either
// fails. Every translator of the particle families reads its properties through these.
namespace puproperty {

inline bool readReal(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, float* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_REAL) &&
           PUScriptTranslator::getFloat(property->values.front(), value);
}

inline bool readUInt(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, unsigned int* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_UINT) &&
           PUScriptTranslator::getUInt(property->values.front(), value);
}

inline bool readBool(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, bool* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_BOOL) &&
           PUScriptTranslator::getBoolean(property->values.front(), value);
}

inline bool readString(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, std::string* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_STRING) &&
           PUScriptTranslator::getString(property->values.front(), value);
}

inline bool readVector3(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, Vec3* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_VECTOR3) &&
           PUScriptTranslator::getVector3(property->values.begin(), property->values.end(), value);
}

inline bool readQuaternion(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, Quaternion* value)
{
    return PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_QUATERNION) &&
           PUScriptTranslator::getQuaternion(property->values.begin(), property->values.end(), value);
}

// A colour passes with three or four numbers but is read as four, so three change nothing.
inline bool readColour(PUScriptCompiler* compiler, PUPropertyAbstractNode* property, Vec4* value)
{
    Vec4 colour;
    if (!PUScriptTranslator::validateProperty(compiler, property, property->name, VAL_COLOUR) ||
        property->values.size() != 4 ||
        !PUScriptTranslator::getVector4(property->values.begin(), property->values.end(), &colour))
        return false;
    *value = colour;
    return true;
}

// A fixed attribute of the property's one number, owned by the caller; null when it is not one.
PUDynamicAttribute* readFixedAttribute(PUScriptCompiler* compiler, PUPropertyAbstractNode* property);

} // namespace puproperty

} // namespace kite
