/*
 * Checks what JsonValueHelper's getters answer for members that are present, null, absent or of
 * another kind, and how its shared instance is made and destroyed. The expected answers sit in
 * expectAnswers, which runs on a first instance, on one made after a destroy, and repeatedly while
 * another thread keeps reading. The fixture parses the document for each test and destroys the
 * instance afterwards, so no test inherits one from the test before.
 */
#include "kite/editor-support/studio/JsonValueHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

using studio::JsonValueHelper;

namespace {

// The numbers cover RapidJSON's storage kinds: 3 fits an int, 4000000000 only an unsigned 32-bit
// value, -5000000000 needs 64 bits, and 2.5 is a double.
const char* kDocument = R"({
    "nothing": null, "yes": true, "no": false, "one": 1, "trueText": "true",
    "three": 3, "half": 2.5, "big": 4000000000, "negative": -5000000000,
    "up": 2.9, "down": -2.9, "width": "100", "name": "kite", "child": {"x": 1},
    "pair": [1.5, "b"], "nulls": [null]
})";

class JsonValueHelperTest : public testing::Test
{
protected:
    // A failed ASSERT in SetUp keeps the test body from running on an unparsed document.
    void SetUp() override { ASSERT_FALSE(_document.Parse(kDocument).HasParseError()); }
    void TearDown() override { JsonValueHelper::destroyInstance(); }

    const rapidjson::Value& pair() const { return _document["pair"]; }

    rapidjson::Document _document;
    // A default-constructed value is JSON null; it stands in for a container that is not there.
    const rapidjson::Value _null;
};

// Each getter's answers over the document, so that a new instance can be checked against them.
void expectAnswers(const JsonValueHelper* helper, const rapidjson::Value& doc,
                   const rapidjson::Value& null, const rapidjson::Value& pair)
{
    // A null member, like an absent one, gives the default; it still exists.
    EXPECT_EQ(helper->getIntValue(doc, "nothing", 7), 7);
    EXPECT_EQ(helper->getIntValue(doc, "absent", 7), 7);
    EXPECT_FLOAT_EQ(helper->getFloatValue(doc, "nothing", 1.5f), 1.5f);
    EXPECT_TRUE(helper->getBooleanValue(doc, "nothing", true));
    EXPECT_STREQ(helper->getStringValue(doc, "nothing", "d"), "d");
    EXPECT_TRUE(helper->checkObjectExist(doc, "nothing"));
    EXPECT_FALSE(helper->checkObjectExist(doc, "absent"));
    EXPECT_FALSE(helper->checkObjectExist(null, "nothing"));
    EXPECT_FLOAT_EQ(helper->getFloatValueFromArray(doc, "nulls", 0, 4.f), 4.f);

    // Only the literal true is true.
    EXPECT_TRUE(helper->getBooleanValue(doc, "yes", false));
    EXPECT_FALSE(helper->getBooleanValue(doc, "no", true));
    // The default is true here, so the false must come from the member: a wrong kind does not fall
    // back to the default, as it does for numbers and strings.
    EXPECT_FALSE(helper->getBooleanValue(doc, "one", true));
    EXPECT_FALSE(helper->getBooleanValue(doc, "trueText", true));

    // Numbers of every storage kind.
    EXPECT_FLOAT_EQ(helper->getFloatValue(doc, "three"), 3.0f);
    EXPECT_FLOAT_EQ(helper->getFloatValue(doc, "half"), 2.5f);
    EXPECT_FLOAT_EQ(helper->getFloatValue(doc, "big"), 4000000000.0f);
    EXPECT_FLOAT_EQ(helper->getFloatValue(doc, "negative"), -5000000000.0f);
    EXPECT_EQ(helper->getIntValue(null, "three", 7), 7);
    EXPECT_EQ(helper->getIntValue(doc, "three"), 3);
    EXPECT_EQ(helper->getIntValue(doc, "up"), 2);
    // Fractions are cut towards zero; rounding down would give -3.
    EXPECT_EQ(helper->getIntValue(doc, "down"), -2);
    // Values outside int's range stop at the nearest limit instead of wrapping.
    EXPECT_EQ(helper->getIntValue(doc, "big"), INT_MAX);
    EXPECT_EQ(helper->getIntValue(doc, "negative"), INT_MIN);

    // Arrays and their indexes.
    EXPECT_TRUE(helper->checkObjectExist(pair, 1));
    EXPECT_FALSE(helper->checkObjectExist(pair, 2));
    EXPECT_FALSE(helper->checkObjectExist(pair, -1));
    EXPECT_FALSE(helper->checkObjectExist(doc, 0));
    EXPECT_FALSE(helper->checkObjectExist(null));
    EXPECT_EQ(helper->getArrayCount(doc, "pair"), 2);
    EXPECT_FLOAT_EQ(helper->getFloatValueFromArray(doc, "pair", 0), 1.5f);
    EXPECT_STREQ(helper->getStringValueFromArray(doc, "pair", 1), "b");
    // Comparing addresses shows that the getter returns a reference into the document, not a copy,
    // so the result is valid only as long as the document.
    EXPECT_EQ(&helper->getSubDictionary(doc, "pair", 1u), &pair[1]);
    EXPECT_EQ(&helper->getSubDictionary(pair, 0u), &pair[0]);
    EXPECT_EQ(helper->getSubDictionary(doc, "child")["x"].GetInt(), 1);
    EXPECT_STREQ(helper->getStringValue(doc, "name"), "kite");

    // Members of another kind, and indexes past the end, give the default.
    EXPECT_FLOAT_EQ(helper->getFloatValue(doc, "width", 9.f), 9.f);
    EXPECT_EQ(helper->getIntValue(doc, "name", 9), 9);
    EXPECT_EQ(helper->getIntValue(doc, "child", 9), 9);
    EXPECT_STREQ(helper->getStringValue(doc, "three", "d"), "d");
    EXPECT_EQ(helper->getArrayCount(doc, "child", -1), -1);
    EXPECT_FLOAT_EQ(helper->getFloatValueFromArray(doc, "pair", 2, 9.f), 9.f);
    // Index 1 exists but holds the string "b", so the kind is checked as well as the range.
    EXPECT_FLOAT_EQ(helper->getFloatValueFromArray(doc, "pair", 1, 9.f), 9.f);
    EXPECT_STREQ(helper->getStringValueFromArray(doc, "pair", 0, "d"), "d");
    EXPECT_STREQ(helper->getStringValueFromArray(doc, "child", 0, "d"), "d");
    // A missing element comes back as a null value, which callers can test with IsNull.
    EXPECT_TRUE(helper->getSubDictionary(doc, "pair", 2u).IsNull());
    EXPECT_TRUE(helper->getDictionaryFromArray(doc, "child", 0).IsNull());
    EXPECT_TRUE(helper->getSubDictionary(doc, 0u).IsNull());
    EXPECT_TRUE(helper->getSubDictionary(doc, "absent").IsNull());
    // Any key of a value that is not an object.
    EXPECT_TRUE(helper->getSubDictionary(pair, "x").IsNull());
    // RapidJSON asserts when a member is looked up in a non-object, so the helper has to check the
    // kind first.
    EXPECT_EQ(helper->getIntValue(pair, "x", 5), 5);
    EXPECT_FALSE(helper->getBooleanValue(pair, "x", false));
    EXPECT_FALSE(helper->checkObjectExist(pair, "x"));
    EXPECT_EQ(helper->getArrayCount(doc["name"], "x", 3), 3);
}

} // namespace

TEST_F(JsonValueHelperTest, GettersGiveTheMemberOrTheDefault)
{
    expectAnswers(JsonValueHelper::getInstance(), _document, _null, pair());
}

TEST_F(JsonValueHelperTest, ANewInstanceGivesTheSameAnswers)
{
    JsonValueHelper* first = JsonValueHelper::getInstance();
    // Repeated calls share one instance until it is destroyed; `first` is not used after that.
    EXPECT_EQ(JsonValueHelper::getInstance(), first);
    JsonValueHelper::destroyInstance();
    expectAnswers(JsonValueHelper::getInstance(), _document, _null, pair());
}

// The reader fetches its pointer once and uses it through 100 destroys, so destroyInstance must
// not free an instance still in use. Both threads only read the document, which therefore needs no
// lock.
TEST_F(JsonValueHelperTest, DestroyingKeepsTheInstanceAnotherThreadReadsWith)
{
    std::atomic<bool> stop{false};
    std::thread reader([this, &stop] {
        const JsonValueHelper* helper = JsonValueHelper::getInstance();
        while (!stop)
            helper->getIntValue(_document, "int");
    });
    for (int i = 0; i < 100; ++i)
    {
        JsonValueHelper::destroyInstance();
        expectAnswers(JsonValueHelper::getInstance(), _document, _null, pair());
    }
    // The flag must be set before join, or the reader would loop forever.
    stop = true;
    reader.join();
}

TEST_F(JsonValueHelperTest, ThreadsRacingForTheInstanceShareOne)
{
    // Starting without an instance makes the threads race to create it, not just to fetch it.
    JsonValueHelper::destroyInstance();
    std::vector<JsonValueHelper*> seen(4, nullptr);
    std::vector<std::thread> threads;
    // The vector already has its full size and each thread writes only its own element, so no lock
    // is needed; the results are read after every join.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = JsonValueHelper::getInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    for (JsonValueHelper* helper : seen)
        EXPECT_EQ(helper, seen[0]);
}
