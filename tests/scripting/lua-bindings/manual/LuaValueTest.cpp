/*
 * Exercises LuaValue, a tagged value that holds numbers, text, arrays, dictionaries or
 * reference-counted engine objects. The makers are checked first, then copying and assignment.
 * Ownership is followed through the object's reference count, which starts at 1 for the test's own
 * reference and goes up by one for each LuaValue holding it.
 */
#include "kite/scripting/lua-bindings/manual/LuaValue.h"

#include "kite/runtime/Ref.h"

#include <gtest/gtest.h>

using kite::LuaValue;
using kite::LuaValueArray;
using kite::LuaValueDict;
using kite::LuaValueType;

namespace {

class Counted : public kite::Ref
{};

} // namespace

TEST(LuaValue, MakersSetTypeAndPayload)
{
    EXPECT_EQ(LuaValue().getType(), LuaValueType::INT);
    EXPECT_EQ(LuaValue().getIntValue(), 0);
    EXPECT_EQ(LuaValue().getObjectTypename(), nullptr);
    EXPECT_EQ(LuaValue::intValue(-3).getIntValue(), -3);
    EXPECT_EQ(LuaValue::floatValue(1.5f).getType(), LuaValueType::FLOAT);
    EXPECT_FLOAT_EQ(LuaValue::floatValue(1.5f).getFloatValue(), 1.5f);
    EXPECT_TRUE(LuaValue::booleanValue(true).getBooleanValue());
    // The explicit length 3 keeps the zero byte and the b; a maker working with C strings would
    // stop after a.
    EXPECT_EQ(LuaValue::stringValue(std::string("a\0b", 3)).getStringValue(),
              std::string("a\0b", 3));

    // The cast picks the const char* overload, where null becomes empty text.
    const LuaValue fromNull = LuaValue::stringValue(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.getType(), LuaValueType::STRING);
    EXPECT_EQ(fromNull.getStringValue(), "");
}

TEST(LuaValue, CopiesAreDeep)
{
    LuaValueArray inner = {LuaValue::stringValue("x"), LuaValue::intValue(2)};
    LuaValueDict dict = {{"list", LuaValue::arrayValue(inner)},
                         {"name", LuaValue::stringValue("n")}};
    const LuaValue original = LuaValue::dictValue(dict);
    // Clearing the source shows that the value holds its own copy.
    dict.clear();

    LuaValue copy = original;
    EXPECT_NE(&copy.getDictValue(), &original.getDictValue());
    const LuaValue& list = copy.getDictValue().at("list");
    ASSERT_EQ(list.getType(), LuaValueType::ARRAY);
    EXPECT_EQ(list.getArrayValue().at(0).getStringValue(), "x");
    EXPECT_NE(&list.getArrayValue(), &original.getDictValue().at("list").getArrayValue());
    // A dictionary is in the string order of its keys.
    EXPECT_EQ(copy.getDictValue().begin()->first, "list");
}

TEST(LuaValue, ObjectsAreRetainedByEveryCopy)
{
    auto* object = new Counted;
    {
        LuaValueDict dict = {{"a", LuaValue::ktobjectValue(object, "kt.Node")},
                             {"b", LuaValue::ktobjectValue(object, "kt.Node")}};
        // One from new and one for each of the two entries; the temporaries of the initializer
        // list are gone by now.
        EXPECT_EQ(object->getReferenceCount(), 3u);
        LuaValue value = LuaValue::dictValue(dict);
        // The dictionary was copied with its two entries: 3 + 2.
        EXPECT_EQ(object->getReferenceCount(), 5u);
        {
            const LuaValue copy = value;
            EXPECT_EQ(object->getReferenceCount(), 7u);
            EXPECT_EQ(*copy.getDictValue().at("a").getObjectTypename(), "kt.Node");
            // The type names are separate strings as well, so a copy never points into its source.
            EXPECT_NE(copy.getDictValue().at("a").getObjectTypename(),
                      dict.at("a").getObjectTypename());
        }
        EXPECT_EQ(object->getReferenceCount(), 5u);
    }
    // The value and the dictionary took their four references with them.
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
}

TEST(LuaValue, AssignmentReleasesWhatTheTargetHeld)
{
    auto* object = new Counted;
    LuaValue value = LuaValue::ktobjectValue(object, "kt.Node");
    EXPECT_EQ(object->getReferenceCount(), 2u);
    value = LuaValue::stringValue("replaced");
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(value.getStringValue(), "replaced");
    EXPECT_EQ(value.getObjectTypename(), nullptr);

    value = LuaValue::ktobjectValue(object, "kt.Node");
    // Releasing the old object before retaining the new one could destroy it here if the value
    // held the last reference.
    value = value;
    EXPECT_EQ(object->getReferenceCount(), 2u) << "self-assignment changes nothing";
    value = LuaValue();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
}

// The source of an assignment may live inside the target: it must be copied before the target
// lets go of its dictionary.
TEST(LuaValue, AssigningAnElementOfItselfKeepsTheElement)
{
    auto* object = new Counted;
    LuaValue value = LuaValue::dictValue({{"only", LuaValue::ktobjectValue(object, "kt.Sprite")}});
    value = value.getDictValue().at("only");
    ASSERT_EQ(value.getType(), LuaValueType::OBJECT);
    EXPECT_EQ(value.getObjectValue(), object);
    EXPECT_EQ(*value.getObjectTypename(), "kt.Sprite");
    // One from new and one from value; the reference of the old dictionary entry is gone.
    EXPECT_EQ(object->getReferenceCount(), 2u);
    // Dropping the value's reference first leaves the release below as the last one.
    value = LuaValue();
    object->release();
}
