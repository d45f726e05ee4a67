/*
 * Checks where a ComAttribute finds the value for a typed read, and what it takes from a scene
 * record. A value set in code wins over the parsed JSON file, and the caller's default is used
 * when neither has the key. Scene records don't hold the attributes themselves but name a JSON
 * file, so loading one means reading the record first and that file second.
 */
#include "kite/editor-support/studio/ComAttribute.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/editor-support/studio/ComponentSourceTwin.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using studio::ComAttribute;

class StudioComAttributeTest : public testing::Test
{
protected:
    // The components come from create and belong to the pool, so clearing it frees them before the
    // next test starts.
    void TearDown() override { kite::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(StudioComAttributeTest, GettersTakeStoredThenDocumentThenDefault)
{
    const std::string file = kite::test::writeTemporaryFile(
        "attributes.json", R"({"speed":7,"empty":null,"overridden":3,"name":"cloud","on":true})");
    ComAttribute* attribute = ComAttribute::create();
    ASSERT_TRUE(attribute->parse(file));
    // The file gives this key 3, so reading 11 below proves that the stored value hides the
    // document's.
    attribute->setInt("overridden", 11);
    attribute->setString("text", "12");
    attribute->setBool("flag", true);
    attribute->setFloat("half", 0.5f);

    EXPECT_EQ(attribute->getInt("absent", 42), 42);
    EXPECT_EQ(attribute->getInt("speed", 42), 7);
    // A null member counts as present, so the default 42 is not used, unlike for "absent".
    EXPECT_EQ(attribute->getInt("empty", 42), 0) << "a null member reads as zero";
    EXPECT_EQ(attribute->getInt("overridden"), 11);
    // Stored values convert between types on reading: the string "12" gives the integer 12, and
    // the flag true gives the string "true".
    EXPECT_EQ(attribute->getInt("text"), 12);
    EXPECT_EQ(attribute->getString("flag"), "true");
    EXPECT_FLOAT_EQ(attribute->getFloat("half", 9.0f), 0.5f);
    EXPECT_EQ(attribute->getString("name", "x"), "cloud");
    EXPECT_EQ(attribute->getString("absent", "x"), "x");
    EXPECT_TRUE(attribute->getBool("on"));
    EXPECT_FALSE(attribute->getBool("empty", true));
}

TEST_F(StudioComAttributeTest, SceneRecordsInBothForms)
{
    kite::test::writeTemporaryFile("scene-attributes.json", R"({"drift":3})");
    const std::string path = kite::test::temporaryPath("scene-attributes.json");
    // The name is checked after failures too, because it shows how far loading got. Resource type
    // 1 is turned down with the default name still in place, while a missing file fails after the
    // name "x" was set. An empty name falls back to the classname.
    struct Case
    {
        std::string record;
        bool loads;
        const char* name;
    };
    // The binary form reads by position: id, classname, name, fileData.
    const Case cases[] = {
        {R"({"id":0,"classname":"ComAttribute","name":"speeds","fileData":{"path":")" + path
             + R"(","plistFile":"","resourceType":0}})",
         true, "speeds"},
        {R"({"id":0,"classname":"ComAttribute","name":"","fileData":{"path":")" + path
             + R"(","plistFile":"","resourceType":0}})",
         true, "ComAttribute"},
        {R"({"id":0,"classname":"ComAttribute","name":"x","fileData":{"path":")" + path
             + R"(","plistFile":"","resourceType":1}})",
         false, "KTComAttribute"},
        {R"({"id":0,"classname":"ComAttribute","name":"x","fileData":{"path":"missing.json",)"
         R"("plistFile":"","resourceType":0}})",
         false, "x"},
        // Without the file data record, nothing is read.
        {R"({"id":0,"classname":"ComAttribute","name":"x"})", false, "KTComAttribute"},
    };
    for (bool binary : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE((binary ? "binary " : "json ") + c.record);
            ComAttribute* attribute = ComAttribute::create();
            // The same record text is used for both forms, and both must give the same result.
            EXPECT_EQ(kite::test::serializeComponentRecord(attribute, c.record, binary), c.loads);
            EXPECT_EQ(attribute->getName(), c.name);
            // The default -1 can't come from the file, which holds 3, so it proves that nothing
            // was loaded.
            EXPECT_EQ(attribute->getInt("drift", -1), c.loads ? 3 : -1);
        }
    }
    EXPECT_FALSE(ComAttribute::create()->serialize(nullptr));
}

} // namespace
