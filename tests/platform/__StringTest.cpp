/*
 * Checks __String's number parsing, its creation from bytes, formats and files, and its
 * comparisons. The strings come from factory methods that leave them to the autorelease pool, so
 * no test releases one by hand.
 */
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/platform/__String.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/runtime/ScriptEngineDouble.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

TEST(__StringTest, NumberReadersFollowTheirRules)
{
    struct Case
    {
        const char* text;
        bool boolValue;
        int intValue;
        double doubleValue;
    };
    // Only the empty text, "0" and "false" in lower case read as false. Numbers are taken from the
    // start of the text, after any spaces, and stop at the first character that does not fit;
    // intValue drops the fraction toward zero, so -3.75 gives -3.
    const Case cases[] = {
        {"", false, 0, 0},          {"0", false, 0, 0},     {"false", false, 0, 0},
        {"False", true, 0, 0},      {"1", true, 1, 1},      {"12abc", true, 12, 12},
        {"-3.75", true, -3, -3.75}, {" 2.5", true, 2, 2.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        __String* string = __String::create(c.text);
        EXPECT_EQ(string->boolValue(), c.boolValue);
        EXPECT_EQ(string->intValue(), c.intValue);
        EXPECT_DOUBLE_EQ(string->doubleValue(), c.doubleValue);
        EXPECT_FLOAT_EQ(string->floatValue(), static_cast<float>(c.doubleValue));
    }
    // A negative number wraps round: -1 becomes 2^32 - 1.
    EXPECT_EQ(__String::create("-1")->uintValue(), 4294967295u);
}

TEST(__StringTest, CreationFromBytesFormatsAndFiles)
{
    // The zero in the middle ends the C string, so four bytes read back as "ab". The array has no
    // terminator, so the length given must bound the read.
    const unsigned char bytes[] = {'a', 'b', 0, 'c'};
    EXPECT_STREQ(__String::createWithData(bytes, 4)->getCString(), "ab");
    EXPECT_STREQ(__String::createWithData(bytes, 1)->getCString(), "a");
    EXPECT_EQ(__String::createWithData(nullptr, 4), nullptr);
    EXPECT_EQ(__String::createWithData(bytes, -1), nullptr);

    __String* formatted = __String::createWithFormat("%s=%03d", "x", 7);
    EXPECT_STREQ(formatted->getCString(), "x=007");
    EXPECT_EQ(formatted->length(), 5);
    const std::string longText(200000, 'y');
    // Overlong output is cut, not refused.
    EXPECT_EQ(__String::createWithFormat("%s", longText.c_str())->length(), 102399);

    test::TempFolder folder;
    test::writeFile(folder.path() + "text.txt", "from a file");
    EXPECT_STREQ(__String::createWithContentsOfFile(folder.path() + "text.txt")->getCString(),
                 "from a file");
    // A missing file gives an empty string object, not null.
    EXPECT_STREQ(__String::createWithContentsOfFile(folder.path() + "missing.txt")->getCString(),
                 "");
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(__StringTest, ComparisonAndEquality)
{
    __String* abc = __String::create("abc");
    EXPECT_EQ(abc->compare("abc"), 0);
    // Only the sign of the result is checked, not its size.
    EXPECT_LT(abc->compare("abd"), 0);
    EXPECT_GT(abc->compare("ab"), 0);
    EXPECT_TRUE(abc->isEqual(__String::create("abc")));
    EXPECT_FALSE(abc->isEqual(__String::create("abc ")));
    // An object of another type is unequal, as is null.
    EXPECT_FALSE(abc->isEqual(testing::Probe::create()));
    EXPECT_FALSE(abc->isEqual(nullptr));

    __String* copy = abc->clone();
    EXPECT_NE(copy, abc);
    EXPECT_TRUE(copy->isEqual(abc));
    PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
} // namespace kite
