/*
 * Checks how compiled script nodes are read as values and how a translator is chosen for them. The
 * static readers of PUScriptTranslator return whether a node could be read and store the value
 * through a pointer, while the validators judge the values of a property as a whole.
 * PUTranslateManager tells the family of an object from its class and from the object around it,
 * and hands out a translator for it. Indices into the scripts follow statement order, so inserting
 * a statement shifts the tables that use them.
 */
#include "kite/particle3d/pu/KTPUMaterialTranslator.h"
#include "kite/particle3d/pu/PUKeywords.h"
#include "kite/particle3d/pu/PUTranslateManager.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"
#include "tests/particle3d/pu/CompiledScript.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>

namespace kite {
namespace {

using test::CompiledScript;
using test::nodeAt;

TEST(PUScriptTranslator, ReadsTypedValues)
{
    CompiledScript script("v 1 2\nq 1 0 0 0\nwords True 1.5abc -3 x 4000000000 -1\n");
    ASSERT_NE(script.nodes, nullptr);
    const PUAbstractNodeList& pair = script.property(0)->values;

    // The sevens show which components get written. Two values cannot fill three components, so
    // the first call fails; asked for two, the reader sets x and y and leaves z at 7.
    Vec3 vector(7, 7, 7);
    EXPECT_FALSE(PUScriptTranslator::getVector3(pair.begin(), pair.end(), &vector, 3));
    vector.set(7, 7, 7);
    EXPECT_TRUE(PUScriptTranslator::getVector3(pair.begin(), pair.end(), &vector, 2));
    EXPECT_EQ(vector, Vec3(1, 2, 7));

    const PUAbstractNodeList& rotation = script.property(1)->values;
    // The script gives w first, then x, y and z. Starting from fives shows that all four are
    // written.
    Quaternion quaternion(5, 5, 5, 5);
    EXPECT_TRUE(PUScriptTranslator::getQuaternion(rotation.begin(), rotation.end(), &quaternion));
    EXPECT_EQ(quaternion.w, 1.0f);
    EXPECT_EQ(quaternion.x, 0.0f);
    EXPECT_EQ(quaternion.y, 0.0f);
    EXPECT_EQ(quaternion.z, 0.0f);

    const PUAbstractNodeList& words = script.property(2)->values;
    bool flag = true;
    // The call succeeds for the word True yet stores false, so success says nothing about the
    // flag's value.
    EXPECT_TRUE(PUScriptTranslator::getBoolean(nodeAt(words, 0), &flag));
    EXPECT_FALSE(flag);
    float number = 0;
    // A leading number is enough; the letters after 1.5 are ignored.
    EXPECT_TRUE(PUScriptTranslator::getFloat(nodeAt(words, 1), &number));
    EXPECT_EQ(number, 1.5f);
    int integer = 0;
    EXPECT_TRUE(PUScriptTranslator::getInt(nodeAt(words, 2), &integer));
    EXPECT_EQ(integer, -3);
    EXPECT_FALSE(PUScriptTranslator::getInt(nodeAt(words, 3), &integer));
    EXPECT_FALSE(PUScriptTranslator::getFloat(nodeAt(words, 3), &number));
    // The failed read just above has left the earlier value in place.
    EXPECT_EQ(number, 1.5f);
    unsigned int natural = 0;
    // The value lies above 2147483647, the largest 32-bit int, so it has to be read as unsigned.
    EXPECT_TRUE(PUScriptTranslator::getUInt(nodeAt(words, 4), &natural));
    EXPECT_EQ(natural, 4000000000u);
    // A minus sign is accepted and wraps around: -1 becomes 2^32 - 1.
    EXPECT_TRUE(PUScriptTranslator::getUInt(nodeAt(words, 5), &natural));
    EXPECT_EQ(natural, 4294967295u);

    // Readers take atoms only.
    EXPECT_FALSE(PUScriptTranslator::getFloat(script.at(0), &number));
    std::string text;
    EXPECT_FALSE(PUScriptTranslator::getString(script.at(0), &text));
}

// A process that switched to a locale with a decimal comma still reads "1.5" as 1.5.
TEST(PUScriptTranslator, ReadsNumbersWhateverTheLocale)
{
    // Copied into a string, since a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    // Once one name succeeds, || keeps setlocale from being called again, so the first installed
    // locale stays active.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        switched = switched || std::setlocale(LC_NUMERIC, name);
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    CompiledScript script("v 1.5\n");
    float number = 0;
    const bool read = PUScriptTranslator::getFloat(script.property(0)->values.front(), &number);
    // The locale belongs to the whole process, so it is put back before the checks and before
    // other tests run.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_TRUE(read);
    EXPECT_EQ(number, 1.5f);
}

TEST(PUScriptTranslator, ValidatesPropertyValues)
{
    CompiledScript script("none\n"
                          "words a b c\n"
                          "five 1 2 3 4 5\n"
                          "one 2.5\n"
                          "pair 1 x\n"
                          "four 1 2 3 4\n");
    // The first column is the statement's index in the script above. The single value 2.5 passes
    // as real, int, string and bool alike. A colour accepts the three words a b c but not five
    // values, whereas VAL_VECTOR3 rejects those words and also rejects four numbers.
    const struct
    {
        size_t property;
        int kind;
        bool valid;
    } cases[] = {
        {1, VAL_COLOUR, true},   {2, VAL_COLOUR, false},
        {3, VAL_REAL, true},     {3, VAL_INT, true},
        {3, VAL_STRING, true},   {3, VAL_BOOL, true},
        {1, VAL_STRING, false},  {4, VAL_VECTOR2, false},
        {5, VAL_VECTOR4, true},  {5, VAL_QUATERNION, true},
        {5, VAL_VECTOR3, false}, {1, VAL_VECTOR3, false},
        {2, 10, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(PUScriptTranslator::validateProperty(&script.compiler,
                                                       script.property(c.property), "", c.kind),
                  c.valid)
            << "property " << c.property << " kind " << c.kind;
    }

    // "none" is a one-word statement, an atom: a property without values fits no kind.
    PUPropertyAbstractNode empty(nullptr);
    for (int kind = VAL_REAL; kind <= 12; ++kind)
        EXPECT_FALSE(PUScriptTranslator::validateProperty(&script.compiler, &empty, "", kind))
            << kind;
    // The answer is false for a property whose value list is empty.
    EXPECT_FALSE(PUScriptTranslator::validatePropertyNoValues(&script.compiler, &empty));
    EXPECT_TRUE(PUScriptTranslator::validatePropertyNumberOfValues(&script.compiler,
                                                                   script.property(1), "", 3));
    EXPECT_FALSE(PUScriptTranslator::validatePropertyNumberOfValues(&script.compiler,
                                                                    script.property(2), "", 4));
    // Both ends of the range are included, so 3 to 3 accepts exactly three values.
    EXPECT_TRUE(PUScriptTranslator::validatePropertyNumberOfValuesRange(
        &script.compiler, script.property(1), "", 3, 3));
    EXPECT_FALSE(PUScriptTranslator::validatePropertyNumberOfValuesRange(
        &script.compiler, script.property(3), "", 2, 3));
}

TEST(PUScriptTranslator, KeywordTableHoldsItsSlots)
{
    const PUKeywordTable& table = puKeywordTable();
    EXPECT_EQ(table.size(), 1000u);
    // Slots are fixed positions and a text may stand in more than one, as point does in 40 and
    // 245. Case matters: slot 379 holds Box, while KW_BOX below gives box.
    const std::pair<size_t, const char*> slots[] = {
        {0, "group_mask"},
        {40, "point"},
        {101, "start_texture_coords_range"},
        {245, "point"},
        {322, "start_texture_coords_range"},
        {379, "Box"},
        {422, "scene_node_position"},
        {423, ""},
        {999, ""},
    };
    for (const auto& slot : slots)
        EXPECT_EQ(table[slot.first], slot.second) << slot.first;
    EXPECT_EQ(puKeyword(PUKeyword::KW_EMISSION_RATE), "emission_rate");
    EXPECT_EQ(puKeyword(PUKeyword::KW_BOX), "box");
    // 423 slots with 420 different texts means three repeats; point and start_texture_coords_range
    // account for two of them.
    std::set<std::string> distinct(table.begin(), table.begin() + 423);
    EXPECT_EQ(distinct.size(), 420u);
}

TEST(PUTranslateManager, FindsTheFamilyOfAnObjectByWhereItStands)
{
    CompiledScript script("technique t {\n}\n"
                          "system s {\ntechnique t {\nemitter Box {\n}\nhandler h {\n}\n"
                          "observer o {\nhandler h {\n}\n}\n}\n}\n"
                          "alias a {\ntechnique t {\n}\nhandler h {\n}\n}\n"
                          "material m {\n}\n"
                          "unknown u {\n}\n"
                          "rate 10\n");
    ASSERT_NE(script.nodes, nullptr);
    using Family = PUTranslateManager::Family;
    PUObjectAbstractNode* system = script.object(1);
    auto* technique = static_cast<PUObjectAbstractNode*>(system->children.front());
    auto* observer = static_cast<PUObjectAbstractNode*>(nodeAt(technique->children, 2));
    PUObjectAbstractNode* alias = script.object(2);

    // The class alone does not decide. A technique is found inside a system or an alias but not at
    // the top level, and a handler inside an observer or an alias but not directly in a technique.
    // In rows with found set to false the family is a filler and is not compared.
    const struct
    {
        const PUAbstractNode* node;
        bool found;
        Family family;
    } cases[] = {
        {script.at(0), false, Family::SYSTEM},
        {system, true, Family::SYSTEM},
        {technique, true, Family::TECHNIQUE},
        {nodeAt(technique->children, 0), true, Family::EMITTER},
        {nodeAt(technique->children, 1), false, Family::SYSTEM},
        {observer, true, Family::OBSERVER},
        {observer->children.front(), true, Family::EVENT_HANDLER},
        {nodeAt(alias->children, 0), true, Family::TECHNIQUE},
        {nodeAt(alias->children, 1), true, Family::EVENT_HANDLER},
        {script.at(3), true, Family::MATERIAL},
        {script.at(4), false, Family::SYSTEM},
        {script.at(5), false, Family::SYSTEM},
        {nullptr, false, Family::SYSTEM},
    };
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        Family family = Family::SYSTEM;
        EXPECT_EQ(PUTranslateManager::familyOf(cases[index].node, &family), cases[index].found)
            << index;
        if (cases[index].found)
        {
            EXPECT_EQ(family, cases[index].family) << index;
        }
    }

    PUTranslateManager* manager = PUTranslateManager::Instance();
    // The cast checks the concrete type of the translator, and a null translator would fail here
    // as well.
    EXPECT_NE(dynamic_cast<KTPUMaterialTranslator*>(manager->getTranslator(script.at(3))), nullptr);
    // Without a family there is no translator, be it for an unknown class or for a plain property.
    EXPECT_EQ(manager->getTranslator(script.at(4)), nullptr);
    EXPECT_EQ(manager->getTranslator(script.at(5)), nullptr);
}

} // namespace
} // namespace kite
