/*
 * Pins down the behaviour of Value, which holds nothing, a scalar, text or one of three
 * containers. A table checks the scalar conversions of each kind, and later tests cover the
 * printed form, copying, moving and assignment. Several assignments take their source from inside
 * the target, where freeing the old contents too early would destroy what is being copied. The
 * last test shows what container access gives when the value holds something else.
 */
#include "kite/runtime/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

using kite::Value;
using kite::ValueMap;
using kite::ValueVector;

namespace {

// One table row: a value and the result expected from each of four conversions.
struct ConversionCase
{
    const char* name;
    Value value;
    int asInt;
    unsigned char asByte;
    bool asBool;
    std::string asString;
};

} // namespace

TEST(Value, ScalarAndTextConversions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // asByte keeps the low eight bits of the integer: 300 - 256 = 44, and -42 + 256 = 214. Numbers
    // and text beyond int are clamped first, so 1e12 becomes INT_MAX, whose low byte is 255, and
    // -1e12 becomes INT_MIN, whose low byte is 0. NaN converts to 0 yet is true. Text is false
    // only when it is exactly "0" or "false", so even empty text is true.
    const ConversionCase cases[] = {
        {"none", Value(), 0, 0, false, ""},
        {"byte 65", Value(static_cast<unsigned char>(65)), 65, 65, true, "A"},
        {"int 300", Value(300), 300, 44, true, "300"},
        {"int -42", Value(-42), -42, 214, true, "-42"},
        {"float 3.99", Value(3.99f), 3, 3, true, "3.9900000"},
        {"float 1.5", Value(1.5f), 1, 1, true, "1.5000000"},
        {"float 0.1", Value(0.1f), 0, 0, true, "0.1000000"},
        {"double -3.99", Value(-3.99), -3, 253, true, "-3.9900000000000002"},
        {"double 2", Value(2.0), 2, 2, true, "2.0000000000000000"},
        {"double 1e12", Value(1e12), INT_MAX, 255, true, "1000000000000.0000000000000000"},
        {"double -1e12", Value(-1e12), INT_MIN, 0, true, "-1000000000000.0000000000000000"},
        {"double NaN", Value(nan), 0, 0, true, "nan"},
        {"float NaN", Value(std::numeric_limits<float>::quiet_NaN()), 0, 0, true, "nan"},
        {"bool true", Value(true), 1, 1, true, "true"},
        {"bool false", Value(false), 0, 0, false, "false"},
        {"text 12abc", Value("12abc"), 12, 12, true, "12abc"},
        {"text abc", Value("abc"), 0, 0, true, "abc"},
        {"text 300", Value("300"), 300, 44, true, "300"},
        {"text far above int", Value("99999999999"), INT_MAX, 255, true, "99999999999"},
        {"text far below int", Value("-99999999999"), INT_MIN, 0, true, "-99999999999"},
        {"text 0", Value("0"), 0, 0, false, "0"},
        {"text false", Value("false"), 0, 0, false, "false"},
        {"text False", Value("False"), 0, 0, true, "False"},
        {"text no", Value("no"), 0, 0, true, "no"},
        {"empty text", Value(""), 0, 0, true, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0, false, ""},
        {"int-key map", Value(kite::ValueMapIntKey{{1, Value(1)}}), 0, 0, false, ""},
    };
    for (const ConversionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asByte(), c.asByte);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, FloatingConversionsKeepSevenDecimalsOfText)
{
    // The eighth decimal is cut off, not rounded: rounding would give 1.1234568.
    EXPECT_EQ(Value("1.12345678").asDouble(), std::strtod("1.1234567", nullptr));
    EXPECT_EQ(Value("1.12345678").asFloat(), 1.1234567f);
    EXPECT_EQ(Value("12abc").asDouble(), 12.0);
    EXPECT_EQ(Value(static_cast<unsigned char>(200)).asDouble(), 200.0);
    // Widening keeps the float's own error, so the result is not the double 0.1.
    EXPECT_EQ(Value(0.1f).asDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(Value(0.1).asFloat(), 0.1f);
    EXPECT_EQ(Value(true).asFloat(), 1.0f);
    EXPECT_EQ(Value(ValueVector()).asDouble(), 0.0);
}

TEST(Value, TypeCodesAreStable)
{
    // Inserting or reordering enumerators shifts these numbers and breaks code that relies on
    // them.
    EXPECT_EQ(static_cast<int>(Value::Type::NONE), 0);
    EXPECT_EQ(static_cast<int>(Value::Type::BOOLEAN), 5);
    EXPECT_EQ(static_cast<int>(Value::Type::STRING), 6);
    EXPECT_EQ(static_cast<int>(Value::Type::INT_KEY_MAP), 9);
}

TEST(Value, DescriptionIndentsNestedContainers)
{
    // Each level of nesting adds one tab. A container inside another starts on a new line after
    // its key or index, and an empty one still prints both brackets.
    ValueVector nested{Value(1), Value(ValueVector{Value(2)})};
    ValueMap withEmptyVector{{"k", Value(ValueVector())}};
    struct
    {
        const char* name;
        Value value;
        const char* text;
    } cases[] = {
        {"none", Value(), "\n\n"},
        {"integer", Value(7), "\n7\n"},
        {"map", Value(ValueMap{{"a", Value(1)}}), "\n{\n\ta: 1\n}\n"},
        {"nested vector", Value(nested), "\n[\n\t0: 1\n\t1: \n\t[\n\t\t0: 2\n\t]\n]\n"},
        {"map of empty vector", Value(withEmptyVector), "\n{\n\tk: \n\t[\n\t]\n}\n"},
        {"int-key map", Value(kite::ValueMapIntKey{{-3, Value("x")}}), "\n{\n\t-3: x\n}\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.getDescription(), c.text);
    }
}

TEST(Value, ConstructionAndResetRules)
{
    // The cast selects the text constructor; a null pointer gives empty text, not a null value.
    Value fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.getType(), Value::Type::STRING);
    EXPECT_EQ(fromNull.asString(), "");

    Value text("keep");
    // Resetting to the type already held keeps the contents; only a change of type, as with number
    // below, starts from an empty value.
    text.reset(Value::Type::STRING);
    EXPECT_EQ(text.asString(), "keep");

    Value number(5);
    number.reset(Value::Type::STRING);
    EXPECT_EQ(number.getType(), Value::Type::STRING);
    EXPECT_EQ(number.asString(), "");

    // Assignment replaces the type along with the contents.
    text = 3;
    EXPECT_EQ(text.getType(), Value::Type::INTEGER);
    EXPECT_EQ(text.asInt(), 3);

    text = "again";
    EXPECT_EQ(text.getType(), Value::Type::STRING);
    EXPECT_EQ(text.asString(), "again");

    text.clear();
    EXPECT_TRUE(text.isNull());
    // Null means that no type is held, so an integer 0 is not null.
    EXPECT_FALSE(Value(0).isNull());
}

TEST(Value, CopiesAreDeepAndMovesHandOver)
{
    Value original(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    Value copy(original);
    // Changes a list two levels down in the copy; the original's list must still have one element.
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);

    Value moved(std::move(copy));
    // A moved-from Value is guaranteed to be null here, not merely left in some valid state.
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().size(), 2u);

    Value target("old");
    target = std::move(moved);
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(target.getType(), Value::Type::MAP);

    ValueMap handedOver{{"a", Value(1)}};
    Value owner(std::move(handedOver));
    // Construction from an rvalue map takes its contents over, leaving the source empty.
    EXPECT_TRUE(handedOver.empty());
    EXPECT_EQ(owner.asValueMap().size(), 1u);
}

TEST(Value, SelfAssignmentKeepsTheValue)
{
    Value v(ValueVector{Value("a")});
    Value& same = v;
    // Source and target are one object, so clearing the target first would lose the value, both
    // here and in the move below.
    v = same;
    EXPECT_EQ(v.asValueVector().at(0).asString(), "a");
    v = std::move(same);
    EXPECT_EQ(v.asValueVector().at(0).asString(), "a");
    // Here the source is the very vector that v holds, not a Value, so comparing Value addresses
    // would not catch it.
    v = v.asValueVector();
    EXPECT_EQ(v.asValueVector().at(0).asString(), "a");
}

// Assigning a value from inside its own container must copy before the container is freed.
TEST(Value, AssignsFromAnElementOfItsOwnContainer)
{
    Value v(ValueVector{Value(ValueMap{{"x", Value(1)}})});
    // The source map sits inside the vector that this assignment discards, and the type changes as
    // well.
    v = v.asValueVector()[0];
    ASSERT_EQ(v.getType(), Value::Type::MAP);
    EXPECT_EQ(v.asValueMap().at("x").asInt(), 1);

    Value w(ValueVector{Value(ValueVector{Value(2), Value(3)})});
    // Source and target are both vectors, but the source belongs to an element of the target, so
    // overwriting the elements in place would destroy it midway.
    w = w.asValueVector()[0].asValueVector();
    ASSERT_EQ(w.asValueVector().size(), 2u);
    EXPECT_EQ(w.asValueVector()[1].asInt(), 3);

    Value s(ValueVector{Value("inner"), Value(9)});
    // The same hazard with text: the string lives in the vector being dropped.
    s = s.asValueVector()[0];
    EXPECT_EQ(s.asString(), "inner");
}

TEST(Value, CopyAssignmentReusesAContainerOfTheSameKind)
{
    Value v(ValueMap{{"a", Value(1)}});
    // The address shows whether the map object itself survives. Its contents are replaced, not
    // merged, so "a" is gone afterwards.
    const ValueMap* before = &v.asValueMap();
    const Value other(ValueMap{{"b", Value(2)}});
    v = other;
    EXPECT_EQ(&v.asValueMap(), before);
    EXPECT_EQ(v.asValueMap().count("a"), 0u);
    EXPECT_EQ(v.asValueMap().at("b").asInt(), 2);
}

TEST(Value, ContainerAccessOfAnotherTypeIsEmpty)
{
    Value number(4);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());

    // Writable access to the wrong type gives an empty map that is not part of the value: the
    // entry is lost, the next access is empty again and the integer stays.
    number.asValueMap()["lost"] = Value(1);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_EQ(number.getType(), Value::Type::INTEGER);

    const Value& constNumber = number;
    // Const access returns the shared empty containers themselves, hence the comparison by
    // address.
    EXPECT_EQ(&constNumber.asValueMap(), &kite::ValueMapNull);
    EXPECT_EQ(&constNumber.asValueVector(), &kite::ValueVectorNull);
    EXPECT_TRUE(Value::Null.isNull());
}
