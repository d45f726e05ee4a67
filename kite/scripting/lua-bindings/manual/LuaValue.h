#pragma once

#include <map>
#include <string>
#include <vector>

namespace kite {

class LuaValue;
class Ref;

using LuaValueDict = std::map<std::string, LuaValue>;
using LuaValueArray = std::vector<LuaValue>;

enum class LuaValueType : int
{
    INT = 0,
    FLOAT = 1,
    BOOLEAN = 2,
    STRING = 3,
    DICT = 4,
    ARRAY = 5,
    OBJECT = 6,
};

// Structured data that native code hands to a Lua callback without touching the Lua state; the
// Lua stack turns it into Lua values. Copies are deep: a copy owns its own string, dictionary or
// array and holds its own reference on an object.
class LuaValue
{
public:
    static LuaValue intValue(int value);
    static LuaValue floatValue(float value);
    static LuaValue booleanValue(bool value);
    // A null text gives the empty string.
    static LuaValue stringValue(const char* value);
    static LuaValue stringValue(const std::string& value);
    static LuaValue dictValue(const LuaValueDict& value);
    static LuaValue arrayValue(const LuaValueArray& value);
    // Retains the object; typeName is the Lua class it is pushed as ("kt.Node").
    static LuaValue ktobjectValue(Ref* object, const char* typeName);

    // The integer 0.
    LuaValue();
    LuaValue(const LuaValue& other);
    LuaValue& operator=(const LuaValue& other);
    ~LuaValue();

    LuaValueType getType() const { return _type; }
    int getIntValue() const { return _field.intValue; }
    float getFloatValue() const { return _field.floatValue; }
    bool getBooleanValue() const { return _field.booleanValue; }
    const std::string& getStringValue() const { return *_field.stringValue; }
    const LuaValueDict& getDictValue() const { return *_field.dictValue; }
    const LuaValueArray& getArrayValue() const { return *_field.arrayValue; }
    Ref* getObjectValue() const { return _field.objectValue; }
    // Null unless the value is an object.
    const std::string* getObjectTypename() const { return _objectTypename; }

private:
    void copyFrom(const LuaValue& other);
    void release();

    union
    {
        int intValue;
        float floatValue;
        bool booleanValue;
        std::string* stringValue;
        LuaValueDict* dictValue;
        LuaValueArray* arrayValue;
        Ref* objectValue;
    } _field;
    LuaValueType _type;
    std::string* _objectTypename;
};

} // namespace kite
