/*
 * Implements a tagged union: _type says which member of _field is live, and for strings and
 * containers that member is a pointer this object owns. Constructors start from the zeroed NONE
 * state, clear returns to it and frees the payload, and reset moves to another type with an empty
 * payload. Assignments are built on these, taking care of sources nested inside the value being
 * assigned. The as... accessors convert between scalars and text without changing the value, while
 * the container accessors return references into the payload.
 */
#include "kite/runtime/Value.h"

#include "kite/runtime/Utils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>

namespace kite {

const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;
const ValueMapIntKey ValueMapIntKeyNull;
const Value Value::Null;

namespace {

// Toward zero into the 32-bit range; out-of-range values clamp to the nearest bound, NaN is 0.
int clampToInt(double v)
{
    // NaN has to be caught first: it fails both range checks below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(v))
    {
        return 0;
    }
    if (v >= static_cast<double>(INT32_MAX))
    {
        return INT32_MAX;
    }
    if (v <= static_cast<double>(INT32_MIN))
    {
        return INT32_MIN;
    }
    return static_cast<int>(v);
}

// Text from plists and configuration files may hold any number: strtol reports out-of-range text
// as its bounds, which then clamp like the floating-point conversions.
int parseInt(const std::string& text)
{
    // Parsing stops at the first character that does not fit, so "12abc" gives 12 and text without
    // a leading number gives 0.
    const long parsed = std::strtol(text.c_str(), nullptr, 10);
    if (parsed > INT32_MAX)
    {
        return INT32_MAX;
    }
    if (parsed < INT32_MIN)
    {
        return INT32_MIN;
    }
    return static_cast<int>(parsed);
}

// True for the types whose payload is an owned pointer. A new type of that kind must be added here
// and in the switches of clear, reset, copyPayload and the copy assignment.
bool isHeapType(Value::Type type)
{
    return type == Value::Type::STRING || type == Value::Type::VECTOR || type == Value::Type::MAP
           || type == Value::Type::INT_KEY_MAP;
}

std::string fixedText(double v, int decimals)
{
    std::ostringstream stream;
    // The classic locale keeps "." as the decimal point and adds no digit grouping, whatever the
    // global locale is.
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(decimals) << v;
    return stream.str();
}

// What the mutable container accessors hand out for a value of another type: always empty when
// handed out, so writes through it are discarded.
template <typename Container>
Container& discardedContainer()
{
    // One object per thread and container type. Each call empties it again, so a reference from an
    // earlier call sees its contents vanish at the next one.
    thread_local Container scratch;
    scratch.clear();
    return scratch;
}

} // namespace

// The other constructors delegate here, so the object counts as constructed before their bodies
// run. If an allocation in such a body throws, the destructor still runs and finds a null pointer,
// which delete ignores; the zeroing makes that work.
Value::Value()
{
    std::memset(&_field, 0, sizeof(_field));
    _type = Type::NONE;
}

Value::Value(unsigned char v)
    : Value()
{
    _type = Type::BYTE;
    _field.byteVal = v;
}

Value::Value(int v)
    : Value()
{
    _type = Type::INTEGER;
    _field.intVal = v;
}

Value::Value(float v)
    : Value()
{
    _type = Type::FLOAT;
    _field.floatVal = v;
}

Value::Value(double v)
    : Value()
{
    _type = Type::DOUBLE;
    _field.doubleVal = v;
}

Value::Value(bool v)
    : Value()
{
    _type = Type::BOOLEAN;
    _field.boolVal = v;
}

Value::Value(const char* v)
    : Value()
{
    _type = Type::STRING;
    // A null pointer becomes an empty string, so the result is of type STRING, not NONE.
    _field.strVal = new std::string(v != nullptr ? v : "");
}

Value::Value(const std::string& v)
    : Value()
{
    _type = Type::STRING;
    _field.strVal = new std::string(v);
}

Value::Value(const ValueVector& v)
    : Value()
{
    _type = Type::VECTOR;
    _field.vectorVal = new ValueVector(v);
}

Value::Value(ValueVector&& v)
    : Value()
{
    _type = Type::VECTOR;
    _field.vectorVal = new ValueVector(std::move(v));
    v.clear();
}

Value::Value(const ValueMap& v)
    : Value()
{
    _type = Type::MAP;
    _field.mapVal = new ValueMap(v);
}

Value::Value(ValueMap&& v)
    : Value()
{
    _type = Type::MAP;
    _field.mapVal = new ValueMap(std::move(v));
    // A moved-from map is only guaranteed to be in some valid state; clearing it makes the source
    // reliably empty.
    v.clear();
}

Value::Value(const ValueMapIntKey& v)
    : Value()
{
    _type = Type::INT_KEY_MAP;
    _field.intKeyMapVal = new ValueMapIntKey(v);
}

Value::Value(const Value& other)
    : Value()
{
    // reset allocates the empty string or container that copyPayload then writes into, so the
    // order matters. Copying a container copies its elements through this same constructor, which
    // makes the copy deep at every level.
    reset(other._type);
    copyPayload(other);
}

Value::Value(Value&& other) noexcept
    : Value()
{
    _field = other._field;
    _type = other._type;
    // Ownership has moved, so the source must forget the pointer; otherwise both destructors would
    // delete it.
    std::memset(&other._field, 0, sizeof(other._field));
    other._type = Type::NONE;
}

Value::~Value()
{
    clear();
}

Value& Value::operator=(const Value& other)
{
    if (this == &other)
    {
        return *this;
    }
    // The source may live inside one of our own containers: copy it out before anything of ours
    // is freed.
    Value copy(other);
    // A change of type, or a scalar, needs no container kept alive, so the move assignment frees
    // the old payload and takes over that of the copy.
    if (_type != copy._type || !isHeapType(_type))
    {
        return *this = std::move(copy);
    }
    // Same container kind: keep our container object so references to it stay valid.
    switch (_type)
    {
    // Only the contents move. A reference obtained earlier from asValueVector, for example, still
    // names this value's vector and now shows the new elements.
    case Type::STRING:
        *_field.strVal = std::move(*copy._field.strVal);
        break;
    case Type::VECTOR:
        *_field.vectorVal = std::move(*copy._field.vectorVal);
        break;
    case Type::MAP:
        *_field.mapVal = std::move(*copy._field.mapVal);
        break;
    default:
        *_field.intKeyMapVal = std::move(*copy._field.intKeyMapVal);
        break;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this == &other)
    {
        return *this;
    }
    // Frees the old payload even when both sides hold the same kind, so references into the old
    // container end here, unlike with the copy assignment.
    clear();
    _field = other._field;
    _type = other._type;
    std::memset(&other._field, 0, sizeof(other._field));
    other._type = Type::NONE;
    return *this;
}

Value& Value::operator=(unsigned char v)
{
    // The type is switched before the member is written, because switching clears the whole union.
    // The other scalar assignments follow the same order.
    setScalarType(Type::BYTE);
    _field.byteVal = v;
    return *this;
}

Value& Value::operator=(int v)
{
    setScalarType(Type::INTEGER);
    _field.intVal = v;
    return *this;
}

Value& Value::operator=(float v)
{
    setScalarType(Type::FLOAT);
    _field.floatVal = v;
    return *this;
}

Value& Value::operator=(double v)
{
    setScalarType(Type::DOUBLE);
    _field.doubleVal = v;
    return *this;
}

Value& Value::operator=(bool v)
{
    setScalarType(Type::BOOLEAN);
    _field.boolVal = v;
    return *this;
}

Value& Value::operator=(const char* v)
{
    // The temporary string has its own copy of the characters, so v may point into the text this
    // value holds now.
    return *this = std::string(v != nullptr ? v : "");
}

// The argument is copied first: it may be nested inside our own container.
template <class T>
Value& Value::assignHeld(Type type, T* Payload::*slot, const T& v)
{
    // Assigning the held object to itself changes nothing. The type is compared first, so the slot
    // is read only while it is the live member; type and slot must name the same union member.
    if (_type == type && &v == _field.*slot)
    {
        return *this;
    }
    // In v = v.asValueVector()[0].asValueVector() the source is an element of the container being
    // replaced, so it has to be copied before reset or the assignment destroys it.
    T copy(v);
    // With an unchanged type this keeps the existing object, and references to it stay valid;
    // otherwise it frees the old payload and allocates an empty one.
    reset(type);
    *(_field.*slot) = std::move(copy);
    return *this;
}

Value& Value::operator=(const std::string& v)
{
    return assignHeld(Type::STRING, &Payload::strVal, v);
}

Value& Value::operator=(const ValueVector& v)
{
    return assignHeld(Type::VECTOR, &Payload::vectorVal, v);
}

Value& Value::operator=(const ValueMap& v)
{
    return assignHeld(Type::MAP, &Payload::mapVal, v);
}

Value& Value::operator=(const ValueMapIntKey& v)
{
    return assignHeld(Type::INT_KEY_MAP, &Payload::intKeyMapVal, v);
}

unsigned char Value::asByte() const
{
    switch (_type)
    {
    case Type::BYTE:
        return _field.byteVal;
    case Type::STRING:
        return static_cast<unsigned char>(parseInt(*_field.strVal));
    default:
        // Keeps the low 8 bits of the integer form: 300 gives 44 and -1 gives 255.
        return static_cast<unsigned char>(asInt());
    }
}

// Fractions are dropped toward zero and large numbers clamp: -2.9 gives -2 and 1e12 gives
// INT32_MAX. NONE and the containers give 0.
int Value::asInt() const
{
    switch (_type)
    {
    case Type::BYTE:
        return _field.byteVal;
    case Type::INTEGER:
        return _field.intVal;
    case Type::FLOAT:
        return clampToInt(_field.floatVal);
    case Type::DOUBLE:
        return clampToInt(_field.doubleVal);
    case Type::BOOLEAN:
        return _field.boolVal ? 1 : 0;
    case Type::STRING:
        return parseInt(*_field.strVal);
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    // A held float is returned untouched; other types are narrowed from double, so the integer
    // 16777217 comes back as 16777216.
    return _type == Type::FLOAT ? _field.floatVal : static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (_type)
    {
    case Type::BYTE:
        return _field.byteVal;
    case Type::INTEGER:
        return _field.intVal;
    case Type::FLOAT:
        return _field.floatVal;
    case Type::DOUBLE:
        return _field.doubleVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1.0 : 0.0;
    case Type::STRING:
        // Text goes through the locale-independent parser, which uses at most 7 decimals, so a
        // double written by asString with 16 decimals may not read back exactly.
        return utils::atof(_field.strVal->c_str());
    default:
        return 0.0;
    }
}

bool Value::asBool() const
{
    switch (_type)
    {
    case Type::BYTE:
        return _field.byteVal != 0;
    case Type::INTEGER:
        return _field.intVal != 0;
    case Type::FLOAT:
        return _field.floatVal != 0.0f;
    case Type::DOUBLE:
        return _field.doubleVal != 0.0;
    case Type::BOOLEAN:
        return _field.boolVal;
    case Type::STRING:
    {
        const char* text = _field.strVal->c_str();
        // Only these two exact spellings are false. The comparison is case-sensitive and not
        // numeric, so "False" and "0.0" both count as true.
        return std::strcmp(text, "0") != 0 && std::strcmp(text, "false") != 0;
    }
    default:
        return false;
    }
}

std::string Value::asString() const
{
    switch (_type)
    {
    case Type::STRING:
        return *_field.strVal;
    case Type::BYTE:
        // A byte becomes the single character with that code: 65 gives "A", not "65".
        return std::string(1, static_cast<char>(_field.byteVal));
    case Type::INTEGER:
        return std::to_string(_field.intVal);
    case Type::FLOAT:
        // The number of decimals is fixed, so 0.5 gives "0.5000000" here and sixteen decimals when
        // held as a double.
        return fixedText(_field.floatVal, 7);
    case Type::DOUBLE:
        return fixedText(_field.doubleVal, 16);
    case Type::BOOLEAN:
        return _field.boolVal ? "true" : "false";
    default:
        return std::string();
    }
}

// The reference points into the payload and ends when the value is cleared, changes type or is
// destroyed. To fill a value that is not yet a vector, call reset(Type::VECTOR) first; the same
// holds for the two map accessors.
ValueVector& Value::asValueVector()
{
    return _type == Type::VECTOR ? *_field.vectorVal : discardedContainer<ValueVector>();
}

const ValueVector& Value::asValueVector() const
{
    // The const forms fall back to the shared empty constants, which cannot be written through, so
    // no scratch object is needed.
    return _type == Type::VECTOR ? *_field.vectorVal : ValueVectorNull;
}

ValueMap& Value::asValueMap()
{
    return _type == Type::MAP ? *_field.mapVal : discardedContainer<ValueMap>();
}

const ValueMap& Value::asValueMap() const
{
    return _type == Type::MAP ? *_field.mapVal : ValueMapNull;
}

ValueMapIntKey& Value::asIntKeyMap()
{
    return _type == Type::INT_KEY_MAP ? *_field.intKeyMapVal : discardedContainer<ValueMapIntKey>();
}

const ValueMapIntKey& Value::asIntKeyMap() const
{
    return _type == Type::INT_KEY_MAP ? *_field.intKeyMapVal : ValueMapIntKeyNull;
}

std::string Value::getDescription() const
{
    // The leading line break puts the text on a line of its own after a log prefix.
    std::string out("\n");
    describe(out, 0);
    return out;
}

// Appends this value to out and recurses into containers with depth + 1. A scalar ends its label's
// line, while a container opens a new one. A vector holding 1 and "a" at depth 0 gives "[", then
// "0: 1" and "1: a" indented by one tab, then "]".
void Value::describe(std::string& out, int depth) const
{
    if (!(_type == Type::VECTOR || _type == Type::MAP || _type == Type::INT_KEY_MAP))
    {
        out += asString();
        out += '\n';
        return;
    }
    const std::string indent(static_cast<size_t>(depth), '\t');
    const std::string entryIndent(static_cast<size_t>(depth) + 1, '\t');
    const bool isVector = _type == Type::VECTOR;

    if (depth > 0)
    {
        // A nested container follows its label and ": ", so it has to leave that line before the
        // opening bracket is indented.
        out += '\n';
    }
    out += indent;
    out += isVector ? "[\n" : "{\n";

    auto describeEntry = [&](const std::string& label, const Value& entry) {
        out += entryIndent;
        out += label;
        out += ": ";
        entry.describe(out, depth + 1);
    };
    if (isVector)
    {
        int index = 0;
        for (const Value& element : *_field.vectorVal)
        {
            describeEntry(std::to_string(index++), element);
        }
    }
    else if (_type == Type::MAP)
    {
        // An unordered map has no defined iteration order, so equal maps may list their entries
        // differently.
        for (const auto& entry : *_field.mapVal)
        {
            describeEntry(entry.first, entry.second);
        }
    }
    else
    {
        for (const auto& entry : *_field.intKeyMapVal)
        {
            describeEntry(std::to_string(entry.first), entry.second);
        }
    }
    out += indent;
    out += isVector ? "]\n" : "}\n";
}

void Value::clear()
{
    // Deleting a container destroys its elements, whose destructors call clear in turn, so a whole
    // tree is released from here.
    switch (_type)
    {
    case Type::STRING:
        delete _field.strVal;
        break;
    case Type::VECTOR:
        delete _field.vectorVal;
        break;
    case Type::MAP:
        delete _field.mapVal;
        break;
    case Type::INT_KEY_MAP:
        delete _field.intKeyMapVal;
        break;
    default:
        break;
    }
    // Without this, a second clear, such as the one in the destructor, would delete the same
    // pointer again.
    std::memset(&_field, 0, sizeof(_field));
    _type = Type::NONE;
}

void Value::reset(Type type)
{
    if (_type == type)
    {
        return;
    }
    // clear also zeroes the union, so changing to a scalar type leaves 0 or false with no further
    // work.
    clear();
    switch (type)
    {
    case Type::STRING:
        _field.strVal = new std::string();
        break;
    case Type::VECTOR:
        _field.vectorVal = new ValueVector();
        break;
    case Type::MAP:
        _field.mapVal = new ValueMap();
        break;
    case Type::INT_KEY_MAP:
        _field.intKeyMapVal = new ValueMapIntKey();
        break;
    default:
        break;
    }
    // Set last: if an allocation above throws, the value is still a consistent NONE.
    _type = type;
}

// For scalar types only, since it allocates nothing and a string or container type would be left
// with a null pointer. When the type is unchanged there is nothing to free, and the caller
// overwrites the member.
void Value::setScalarType(Type type)
{
    if (_type != type)
    {
        clear();
        _type = type;
    }
}

// Requires this value to have the type of other already, with its payload allocated, because the
// heap cases write through this value's own pointer.
void Value::copyPayload(const Value& other)
{
    switch (other._type)
    {
    case Type::STRING:
        *_field.strVal = *other._field.strVal;
        break;
    case Type::VECTOR:
        *_field.vectorVal = *other._field.vectorVal;
        break;
    case Type::MAP:
        *_field.mapVal = *other._field.mapVal;
        break;
    case Type::INT_KEY_MAP:
        *_field.intKeyMapVal = *other._field.intKeyMapVal;
        break;
    default:
        // Copies the whole union, which covers each scalar type without asking which member is
        // live.
        _field = other._field;
        break;
    }
}

} // namespace kite
