/*
 * Looks values up in two steps: findMember and findElement turn a wrong container, missing key or
 * bad index into a null pointer, and each getter then checks the kind of what was found before
 * reading it. Nothing is converted between kinds, so a number written as a string gives the
 * default. Returned references and strings point into the caller's document, the shared null value
 * or the caller's default, and live only as long as those do.
 */
#include "kite/editor-support/studio/JsonValueHelper.h"

#include <climits>
#include <mutex>

namespace studio {

namespace {

// Guards the creation of the instance, not its use: the getters touch no shared state that
// changes.
std::mutex s_instanceMutex;
JsonValueHelper* s_instance = nullptr;

// A static, because callers receive a reference that must outlive the call. Lookups can be chained
// through it: null is not an object, so a further lookup in it finds nothing and ends in the
// default.
const rapidjson::Value& sharedNull()
{
    static const rapidjson::Value null;
    return null;
}

// The member named key of an object value, or null when there is none.
const rapidjson::Value* findMember(const rapidjson::Value& value, const char* key)
{
    // Tested first because FindMember asserts on a value that is not an object.
    if (!value.IsObject() || !key)
        return nullptr;
    const auto member = value.FindMember(key);
    return member == value.MemberEnd() ? nullptr : &member->value;
}

// Accepts a null array so that the result of findMember can be passed in directly. An index equal
// to the size is already outside.
const rapidjson::Value* findElement(const rapidjson::Value* array, uint32_t index)
{
    if (!array || !array->IsArray() || index >= array->Size())
        return nullptr;
    return &(*array)[index];
}

// Storage kinds in the order the studio readers have always used.
double numberAsDouble(const rapidjson::Value& number)
{
    if (number.IsDouble())
        return number.GetDouble();
    if (number.IsInt())
        return number.GetInt();
    if (number.IsUint())
        return number.GetUint();
    if (number.IsInt64())
        return static_cast<double>(number.GetInt64());
    // Reached only by integers above the signed 64-bit range, provided the caller has checked
    // IsNumber. Integers beyond 2^53 may be rounded in a double.
    return static_cast<double>(number.GetUint64());
}

} // namespace

JsonValueHelper* JsonValueHelper::getInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance)
        s_instance = new JsonValueHelper();
    return s_instance;
}

void JsonValueHelper::destroyInstance()
{
    // The helper has no state and armature files are decoded with it on a loading thread, which
    // may hold the instance right now: it is kept, so a decode never calls into freed memory.
}

const rapidjson::Value& JsonValueHelper::getSubDictionary(const rapidjson::Value& value,
                                                          const char* key) const
{
    const rapidjson::Value* member = findMember(value, key);
    return member ? *member : sharedNull();
}

const rapidjson::Value& JsonValueHelper::getSubDictionary(const rapidjson::Value& value,
                                                          const char* key, uint32_t index) const
{
    const rapidjson::Value* element = findElement(findMember(value, key), index);
    return element ? *element : sharedNull();
}

const rapidjson::Value& JsonValueHelper::getSubDictionary(const rapidjson::Value& value,
                                                          uint32_t index) const
{
    // Here the value itself is the array, so no member lookup comes first.
    const rapidjson::Value* element = findElement(&value, index);
    return element ? *element : sharedNull();
}

const rapidjson::Value& JsonValueHelper::getDictionaryFromArray(const rapidjson::Value& value,
                                                                const char* key,
                                                                uint32_t index) const
{
    return getSubDictionary(value, key, index);
}

int JsonValueHelper::getIntValue(const rapidjson::Value& value, const char* key,
                                 int defaultValue) const
{
    const rapidjson::Value* member = findMember(value, key);
    if (!member || !member->IsNumber())
        return defaultValue;
    if (member->IsInt())
        return member->GetInt();
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. So 3000000000 gives INT_MAX, and -2.9 gives -2.
    const double number = numberAsDouble(*member);
    if (number >= double(INT_MAX))
        return INT_MAX;
    if (number <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(number);
}

float JsonValueHelper::getFloatValue(const rapidjson::Value& value, const char* key,
                                     float defaultValue) const
{
    const rapidjson::Value* member = findMember(value, key);
    return member && member->IsNumber() ? static_cast<float>(numberAsDouble(*member))
                                        : defaultValue;
}

bool JsonValueHelper::getBooleanValue(const rapidjson::Value& value, const char* key,
                                      bool defaultValue) const
{
    // Null counts as absent here and gives the default, while any other kind counts as present:
    // the number 1 reads as false even when the default is true.
    const rapidjson::Value* member = findMember(value, key);
    if (!member || member->IsNull())
        return defaultValue;
    return member->IsTrue();
}

const char* JsonValueHelper::getStringValue(const rapidjson::Value& value, const char* key,
                                            const char* defaultValue) const
{
    const rapidjson::Value* member = findMember(value, key);
    // The default may itself be null, so callers that pass none must test the result before using
    // it.
    return member && member->IsString() ? member->GetString() : defaultValue;
}

int JsonValueHelper::getArrayCount(const rapidjson::Value& value, const char* key,
                                   int defaultValue) const
{
    const rapidjson::Value* member = findMember(value, key);
    // An empty array gives 0, not the default, which is kept for a missing member or one of
    // another kind.
    return member && member->IsArray() ? static_cast<int>(member->Size()) : defaultValue;
}

float JsonValueHelper::getFloatValueFromArray(const rapidjson::Value& value, const char* key,
                                              uint32_t index, float defaultValue) const
{
    const rapidjson::Value* element = findElement(findMember(value, key), index);
    return element && element->IsNumber() ? static_cast<float>(numberAsDouble(*element))
                                          : defaultValue;
}

const char* JsonValueHelper::getStringValueFromArray(const rapidjson::Value& value, const char* key,
                                                     uint32_t index, const char* defaultValue) const
{
    const rapidjson::Value* element = findElement(findMember(value, key), index);
    return element && element->IsString() ? element->GetString() : defaultValue;
}

bool JsonValueHelper::checkObjectExist(const rapidjson::Value& value) const
{
    // Pairs with getSubDictionary, whose shared null value for a missing member tests as absent
    // here; a member that holds null does too.
    return !value.IsNull();
}

bool JsonValueHelper::checkObjectExist(const rapidjson::Value& value, const char* key) const
{
    return findMember(value, key) != nullptr;
}

bool JsonValueHelper::checkObjectExist(const rapidjson::Value& value, int index) const
{
    // The index is signed here, so negatives are ruled out before the conversion to unsigned. In
    // an array of three, 2 exists and 3 does not.
    return value.IsArray() && index >= 0 && static_cast<uint32_t>(index) < value.Size();
}

} // namespace studio
