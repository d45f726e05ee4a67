// Every start script of docs/guide.md plays headless under --strict and logs what the page says it
// logs. The scripts are read out of the page itself, so the page and the engine cannot drift apart.

#include "tests/docs/DocumentedExamples.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kGuidePage = KITE_SOURCE_DIR "/docs/guide.md";

// A game of the guide, how many frames it plays, and lines its log must hold. A game that ends
// itself (on an event from outside its frames) gets frames enough never to be cut short.
struct GuideGame
{
    const char* folder;
    int frames;
    std::vector<std::string> expectedLines;
};

const std::vector<GuideGame>& guideGames()
{
    static const std::vector<GuideGame> games = {
        {"first", 60, {"[LUA-print] the first game runs"}},
        {"physics", 120, {"[LUA-print] the ball touches the floor"}},
        {"lifetime", 5, {"[LUA-print] kept alive: true, dropped alive: false, its field: nil"}},
        {"saves", 5, {"[LUA-print] saved run 1 in ", "/kite/saves-guide/"}},
        {"http", 1000000, {"[LUA-print] no scores: status 0 ''"}},
        {"errors",
         5,
         {"[LUA-print] called with a dot: error in function 'getPosition'.\n"
          "     argument #1 is '[no object]'; 'kt.Node' expected.",
          "[LUA-print] called when gone: invalid 'self' in function 'getPosition'"}},
    };
    return games;
}

class DocumentedGuideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        examples = kite::test::namedExamplesOf(kGuidePage);
        ASSERT_FALSE(examples.empty()) << "no examples read from " << kGuidePage;
        root = kite::test::temporaryPath("documented-guide");
        std::filesystem::remove_all(root);
        kite::test::writeExamples(examples, root);
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    std::map<std::string, std::string> examples;
    std::string root;
};

TEST_F(DocumentedGuideTest, EveryStartScriptOfThePageIsPlayed)
{
    std::set<std::string> played;
    for (const GuideGame& game : guideGames())
        played.insert(std::string(game.folder) + "/out/main.luac");
    for (const auto& [name, text] : examples)
    {
        if (name.size() > 14 && name.compare(name.size() - 14, 14, "/out/main.luac") == 0)
            EXPECT_EQ(played.count(name), 1u) << name << " on the page is played by no check";
    }
    for (const std::string& name : played)
        EXPECT_EQ(examples.count(name), 1u) << name << " is played but not shown on the page";
}

TEST_F(DocumentedGuideTest, EveryStartScriptPlaysStrictlyAndLogsWhatThePageSays)
{
    for (const GuideGame& game : guideGames())
    {
        SCOPED_TRACE(game.folder);
        std::string log;
        EXPECT_EQ(kite::test::playExample(root, game.folder, game.frames, &log), 0) << log;
        for (const std::string& line : game.expectedLines)
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

} // namespace
