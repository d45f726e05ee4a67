#pragma once

#include "kite/runtime/RapidJsonHeaders.h"

#include <cstdint>

namespace studio {

// Reads values out of parsed studio JSON documents. Every getter gives the caller's default when
// the value is not an object, the member is absent or null, the member is of another kind, or an
// index lies outside its array; the library's own accessors, which assert on those, are reached
// only for members of the right kind. Stateless, so any thread may use it.
class JsonValueHelper
{
public:
    // Made on first use, safely from any thread.
    static JsonValueHelper* getInstance();
    // Keeps the instance: another thread may be reading with it, and it holds nothing to free.
    static void destroyInstance();

    // The member, or the shared null value when value is not an object or has no such member.
    const rapidjson::Value& getSubDictionary(const rapidjson::Value& value, const char* key) const;
    // Element index of the member array, or the shared null value.
    const rapidjson::Value& getSubDictionary(const rapidjson::Value& value, const char* key,
                                             uint32_t index) const;
    // Element index of value as an array, or the shared null value.
    const rapidjson::Value& getSubDictionary(const rapidjson::Value& value, uint32_t index) const;
    const rapidjson::Value& getDictionaryFromArray(const rapidjson::Value& value, const char* key,
                                                   uint32_t index) const;

    // Any number, truncated toward zero and held to the int range.
    int getIntValue(const rapidjson::Value& value, const char* key, int defaultValue = 0) const;
    float getFloatValue(const rapidjson::Value& value, const char* key,
                        float defaultValue = 0.0f) const;
    // A present, non-null member is true only when it is the literal true.
    bool getBooleanValue(const rapidjson::Value& value, const char* key,
                         bool defaultValue = false) const;
    const char* getStringValue(const rapidjson::Value& value, const char* key,
                               const char* defaultValue = nullptr) const;
    int getArrayCount(const rapidjson::Value& value, const char* key, int defaultValue = 0) const;
    float getFloatValueFromArray(const rapidjson::Value& value, const char* key, uint32_t index,
                                 float defaultValue = 0.0f) const;
    const char* getStringValueFromArray(const rapidjson::Value& value, const char* key,
                                        uint32_t index, const char* defaultValue = nullptr) const;

    bool checkObjectExist(const rapidjson::Value& value) const;
    // True for a member that holds null, too.
    bool checkObjectExist(const rapidjson::Value& value, const char* key) const;
    bool checkObjectExist(const rapidjson::Value& value, int index) const;

private:
    JsonValueHelper() = default;
};

} // namespace studio
