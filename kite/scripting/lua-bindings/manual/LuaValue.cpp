/*
 * Builds, copies and frees a tagged union in which the type tag decides which member is live. The
 * factories start from the integer 0, then set tag and payload together; strings, dictionaries and
 * arrays become heap copies the value owns, while an object is shared by reference count. copyFrom
 * and release switch on the same tag, so a type that owns something needs a case in both.
 */
#include "kite/scripting/lua-bindings/manual/LuaValue.h"

#include "kite/runtime/Ref.h"

#include <utility>

namespace kite {

LuaValue LuaValue::intValue(int value)
{
    LuaValue result;
    // The tag needs no change: the default constructor already set INT.
    result._field.intValue = value;
    return result;
}

LuaValue LuaValue::floatValue(float value)
{
    LuaValue result;
    result._type = LuaValueType::FLOAT;
    result._field.floatValue = value;
    return result;
}

LuaValue LuaValue::booleanValue(bool value)
{
    LuaValue result;
    result._type = LuaValueType::BOOLEAN;
    result._field.booleanValue = value;
    return result;
}

LuaValue LuaValue::stringValue(const char* value)
{
    return stringValue(std::string(value != nullptr ? value : ""));
}

LuaValue LuaValue::stringValue(const std::string& value)
{
    LuaValue result;
    result._type = LuaValueType::STRING;
    result._field.stringValue = new std::string(value);
    return result;
}

LuaValue LuaValue::dictValue(const LuaValueDict& value)
{
    LuaValue result;
    result._type = LuaValueType::DICT;
    result._field.dictValue = new LuaValueDict(value);
    return result;
}

LuaValue LuaValue::arrayValue(const LuaValueArray& value)
{
    LuaValue result;
    result._type = LuaValueType::ARRAY;
    result._field.arrayValue = new LuaValueArray(value);
    return result;
}

// A null object still gets the OBJECT tag and a name string, which copyFrom dereferences
// unchecked.
LuaValue LuaValue::ktobjectValue(Ref* object, const char* typeName)
{
    LuaValue result;
    result._type = LuaValueType::OBJECT;
    result._field.objectValue = object;
    if (object != nullptr)
        object->retain();
    result._objectTypename = new std::string(typeName != nullptr ? typeName : "");
    return result;
}

LuaValue::LuaValue()
    : _type(LuaValueType::INT)
    , _objectTypename(nullptr)
{
    _field.intValue = 0;
}

LuaValue::LuaValue(const LuaValue& other)
    : LuaValue()
{
    copyFrom(other);
}

LuaValue& LuaValue::operator=(const LuaValue& other)
{
    if (this == &other)
        return *this;
    // Copy before releasing: the source may live inside what this value holds (an element of its
    // own dictionary), or hold the same object.
    LuaValue copy(other);
    // After the three swaps the local copy holds the old contents, and its destructor frees them
    // on return.
    std::swap(_field, copy._field);
    std::swap(_type, copy._type);
    std::swap(_objectTypename, copy._objectTypename);
    return *this;
}

LuaValue::~LuaValue()
{
    release();
}

// Overwrites the fields without freeing them, so it must run on a value that owns nothing, such as
// the fresh integer 0 the copy constructor starts from.
void LuaValue::copyFrom(const LuaValue& other)
{
    _type = other._type;
    // Enough for numbers and booleans; the cases below replace owned pointers, which two values
    // would otherwise both delete.
    _field = other._field;
    switch (_type)
    {
    case LuaValueType::STRING:
        _field.stringValue = new std::string(*other._field.stringValue);
        break;
    case LuaValueType::DICT:
        _field.dictValue = new LuaValueDict(*other._field.dictValue);
        break;
    case LuaValueType::ARRAY:
        _field.arrayValue = new LuaValueArray(*other._field.arrayValue);
        break;
    case LuaValueType::OBJECT:
        if (_field.objectValue != nullptr)
            _field.objectValue->retain();
        _objectTypename = new std::string(*other._objectTypename);
        break;
    default:
        break;
    }
}

// Leaves tag and pointers unchanged, so a second call would free the same contents twice.
void LuaValue::release()
{
    switch (_type)
    {
    case LuaValueType::STRING:
        delete _field.stringValue;
        break;
    case LuaValueType::DICT:
        delete _field.dictValue;
        break;
    case LuaValueType::ARRAY:
        delete _field.arrayValue;
        break;
    case LuaValueType::OBJECT:
        if (_field.objectValue != nullptr)
            _field.objectValue->release();
        delete _objectTypename;
        break;
    default:
        break;
    }
}

} // namespace kite
