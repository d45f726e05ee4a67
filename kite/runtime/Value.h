#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace kite {

class Value;

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

extern const ValueVector ValueVectorNull;
extern const ValueMap ValueMapNull;
extern const ValueMapIntKey ValueMapIntKeyNull;

// The engine's loosely typed value: property lists, configuration, editor properties and the
// bridge to script values all speak it. Copies are deep; scalars live in one word, strings and
// containers behind one owned pointer.
class Value
{
public:
    // The codes are seen by the script bridge, which switches on them.
    enum class Type
    {
        NONE = 0,
        BYTE,
        INTEGER,
        FLOAT,
        DOUBLE,
        BOOLEAN,
        STRING,
        VECTOR,
        MAP,
        INT_KEY_MAP
    };

    static const Value Null;

    Value();
    Value(unsigned char v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(bool v);
    Value(const char* v);
    Value(const std::string& v);
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);
    Value(const ValueMapIntKey& v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    Value& operator=(unsigned char v);
    Value& operator=(int v);
    Value& operator=(float v);
    Value& operator=(double v);
    Value& operator=(bool v);
    // Without these a text would silently pick the bool overload.
    Value& operator=(const char* v);
    Value& operator=(const std::string& v);
    Value& operator=(const ValueVector& v);
    Value& operator=(const ValueMap& v);
    Value& operator=(const ValueMapIntKey& v);

    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // The held container. A value of another type gives an empty container; writes through the
    // mutable form of such a value are discarded.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    bool isNull() const { return _type == Type::NONE; }
    Type getType() const { return _type; }

    // Multi-line text form for logging; nested containers are indented with tabs.
    std::string getDescription() const;

    void clear();
    // Changes the type, leaving an empty payload; keeps the payload when the type is unchanged.
    void reset(Type type);

private:
    void setScalarType(Type type);
    void copyPayload(const Value& other);
    void describe(std::string& out, int depth) const;

    union Payload
    {
        unsigned char byteVal;
        int intVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
        std::string* strVal;
        ValueVector* vectorVal;
        ValueMap* mapVal;
        ValueMapIntKey* intKeyMapVal;
    };

    // Makes the value a copy of a text or container, which the payload holds on the heap.
    template <class T>
    Value& assignHeld(Type type, T* Payload::*slot, const T& v);

    Payload _field;
    Type _type;
};

} // namespace kite
