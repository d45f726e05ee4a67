/*
 * Checks how the game's config.json becomes the orientation, name, script key and sign that
 * AppConfig reports, and how RootViewController answers from them. A test writes the file into the
 * temporary root and then asks for the shared instance, which keeps what it read until
 * destroyInstance. To have new text seen, a test therefore destroys the instance before it asks
 * again. Missing, malformed or wrongly typed input is expected to leave the landscape default in
 * force.
 */
#include "app/AppConfig.h"
#include "app/RootViewController.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The AppConfig instance is shared by the whole process, so it is dropped both before and after a
// test; values read from one test's folder would otherwise answer in the next.
class AppConfigTest : public kite::test::FileUtilsTest
{
protected:
    void SetUp() override
    {
        FileUtilsTest::SetUp();
        AppConfig::destroyInstance();
    }
    void TearDown() override
    {
        AppConfig::destroyInstance();
        FileUtilsTest::TearDown();
    }
};

// A portrait config whose "init_cfg" also holds arrays nested to the given total depth.
std::string portraitNestedTo(size_t depth)
{
    // The root object and "init_cfg" are two levels themselves, so a depth of 512 needs 510
    // arrays. The depth must be at least 2: the subtraction is unsigned and would wrap to a huge
    // count.
    const size_t arrays = depth - 2;
    return R"({"init_cfg": {"isLandscape": false, "deep": )" + std::string(arrays, '[')
           + std::string(arrays, ']') + "}}";
}

TEST_F(AppConfigTest, ReadsTheOrientationAndKeepsTheLandscapeDefaultOtherwise)
{
    // These two sit on either side of the nesting limit: 512 levels still read as portrait, while
    // 513 is logged as a parse error and gives landscape.
    const std::string deepest = portraitNestedTo(512);
    const std::string tooDeep = portraitNestedTo(513);
    // A parser that recursed once per bracket without a limit could run out of stack on this text;
    // a logged error is expected instead.
    const std::string overflowing = std::string(100000, '[') + std::string(100000, ']');
    // The 1000 brackets exceed the limit of 512 but are characters of a string, so they must not
    // count as nesting.
    const std::string bracketsInStrings =
        R"({"init_cfg": {"isLandscape": false, "s": ")" + std::string(1000, '[') + R"("}})";
    const struct
    {
        const char* what;
        const char* text; // null: no config.json at all
        bool landscape;
        // True just for text that does not parse. A missing or empty file, and valid JSON of
        // another shape, fall back silently; white space alone does count as a parse error.
        bool parseErrorLogged;
    } cases[] = {
        {"no file", nullptr, true, false},
        {"empty file", "", true, false},
        {"portrait", R"({"init_cfg": {"isLandscape": false}})", false, false},
        {"landscape", R"({"init_cfg": {"isLandscape": true}, "other": 1})", true, false},
        {"a string, not a boolean", R"({"init_cfg": {"isLandscape": "false"}})", true, false},
        {"init_cfg not an object", R"({"init_cfg": [false]})", true, false},
        {"root not an object", R"([{"init_cfg": {"isLandscape": false}}])", true, false},
        {"white space only", " \n\t ", true, true},
        {"malformed", R"({"init_cfg": {"isLandscape": false)", true, true},
        {"nested 512 deep", deepest.c_str(), false, false},
        {"nested 513 deep", tooDeep.c_str(), true, true},
        {"nested 100000 deep", overflowing.c_str(), true, true},
        {"brackets inside a string", bracketsInStrings.c_str(), false, false},
    };
    for (const auto& c : cases)
    {
        // The instance and the cached file entries both go before the new text is written, so that
        // no answer comes from the previous case.
        AppConfig::destroyInstance();
        files->removeFile(root + "config.json");
        files->purgeCachedEntries();
        if (c.text != nullptr)
            kite::test::writeFile(root + "config.json", c.text);
        // The capture has to start before getInstance, because the file is read, and a failure
        // logged, during the next statement.
        kite::test::LogCapture log;
        EXPECT_EQ(AppConfig::getInstance()->isLandscape(), c.landscape) << c.what;
        EXPECT_EQ(log.contains("read json file " + root + "config.json failed because of "),
                  c.parseErrorLogged)
            << c.what << ": " << log.text();
    }
}

TEST_F(AppConfigTest, TheGameMayGiveItsNameAndItsOwnScriptKeyAndSign)
{
    // The orientation is a number here, not a boolean, so it is ignored without spoiling the three
    // strings beside it.
    kite::test::writeFile(root + "config.json",
                          R"({"init_cfg": {"scriptKey": "own key", "scriptSign": "own sign", )"
                          R"("name": "Kite & Stars", "isLandscape": 3}})");
    const AppConfig* config = AppConfig::getInstance();
    EXPECT_EQ(config->getScriptKey(), "own key");
    EXPECT_EQ(config->getScriptSign(), "own sign");
    EXPECT_EQ(config->getName(), "Kite & Stars");
    EXPECT_TRUE(config->isLandscape());

    AppConfig::destroyInstance();
    // A number is not converted to text: both getters give an empty string, not "7".
    kite::test::writeFile(root + "config.json", R"({"init_cfg": {"scriptKey": 7, "name": 7}})");
    files->purgeCachedEntries();
    EXPECT_EQ(AppConfig::getInstance()->getScriptKey(), "");
    EXPECT_EQ(AppConfig::getInstance()->getName(), "");
}

TEST_F(AppConfigTest, TheFileIsReadOnce)
{
    kite::test::writeFile(root + "config.json", R"({"init_cfg": {"isLandscape": false}})");
    EXPECT_FALSE(AppConfig::getInstance()->isLandscape());
    kite::test::writeFile(root + "config.json", R"({"init_cfg": {"isLandscape": true}})");
    // With the file cache purged, a second read would find the landscape text; the answer stays
    // portrait because the living instance never looks again.
    files->purgeCachedEntries();
    EXPECT_FALSE(AppConfig::getInstance()->isLandscape());
}

TEST_F(AppConfigTest, TheRootViewControllerAllowsOnlyTheGamesOrientation)
{
    RootViewController controller;
    // 24 is 8 + 16, that is bits 3 and 4, the same orientation values that landscapeAccepts marks
    // true by index.
    EXPECT_EQ(controller.supportedInterfaceOrientations(), 24u);
    EXPECT_TRUE(controller.shouldAutorotate());
    EXPECT_TRUE(controller.prefersStatusBarHidden());
    const bool landscapeAccepts[] = {false, false, false, true, true, false};
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_EQ(controller.shouldAutorotateToInterfaceOrientation(orientation),
                  landscapeAccepts[orientation])
            << orientation;

    // The controller itself is kept. That its answers change shows that it asks AppConfig at the
    // call and stores no orientation of its own.
    AppConfig::destroyInstance();
    kite::test::writeFile(root + "config.json", R"({"init_cfg": {"isLandscape": false}})");
    EXPECT_EQ(controller.supportedInterfaceOrientations(), 2u); // the portrait mask
    EXPECT_FALSE(controller.shouldAutorotate());
    // The per-orientation question accepts both 1 and 2, while the mask above has bit 1 alone.
    const bool portraitAccepts[] = {false, true, true, false, false, false};
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_EQ(controller.shouldAutorotateToInterfaceOrientation(orientation),
                  portraitAccepts[orientation])
            << orientation;
}

} // namespace
