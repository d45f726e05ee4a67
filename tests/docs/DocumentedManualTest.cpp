// Every script of the manual's pages (docs/manual/) plays headless under --strict and logs what its
// page says it logs; the frame's-life page's log comes in the order the page gives. And every
// script class, method and constant the pages, the guide and the README name exists in a running
// player. The scripts are read out of the pages themselves, so the pages and the engine cannot
// drift apart.

#include "tests/docs/DocumentedExamples.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kManualFolder = KITE_SOURCE_DIR "/docs/manual/";

// A page's game, how many frames it plays, and lines its log must hold, in this order. A game that
// ends itself (on an event from outside its frames) gets frames enough never to be cut short.
struct ManualGame
{
    const char* page;
    const char* folder;
    int frames;
    std::vector<std::string> expectedLines;
};

const std::vector<ManualGame>& manualGames()
{
    static const std::vector<ManualGame> games = {
        {"frame.md",
         "frame",
         1000000,
         {"[LUA-print] the start script ends",
          "[LUA-print] frame 1: after_update, enter, enterTransitionFinish, draw, after_visit, "
          "after_draw",
          "[LUA-print] a whole frame: action, update -1, update 1, timer, queue, after_update, "
          "physics, draw, after_visit, after_draw"}},
        {"scenes.md", "scenes", 3, {"[LUA-print] children: 4, found: half moon"}},
        {"input.md",
         "input",
         3,
         {"[LUA-print] listening for keys, touches and the wheel; A is 65"}},
        {"actions.md", "actions", 45, {"[LUA-print] the coin landed at 160, 140, opacity 128"}},
        {"text.md", "text", 12, {"[LUA-print] score 10, the title wraps: true"}},
        {"sprites.md", "sprites", 3, {"[LUA-print] the program links: true"}},
        {"tilemaps.md",
         "tilemaps",
         3,
         {"[LUA-print] tile (2, 1): 2; chest at 16, 32, gold 25, id nil"}},
        {"particles.md", "particles", 32, {"[LUA-print] sparks alive: true, snow alive: true"}},
        {"ui.md", "ui", 4, {"[LUA-print] the button sits below the title: true"}},
        {"physics.md",
         "physics",
         92,
         {"[LUA-print] the ray hits the crate; at rest: true; shapes at the point: 1"}},
        {"audio.md", "audio", 1000000, {"[LUA-print] playing id 0", "[LUA-print] finished: true"}},
        {"network.md",
         "network",
         1000000,
         {"[LUA-print] connecting", "[LUA-print] error, state 3", "[LUA-print] closed, state 3"}},
        {"updates.md", "updates", 1000000, {"[LUA-print] update: manifest download failed"}},
        {"saves.md", "saves", 3, {"[LUA-print] run 1; inventory: key x1, potion x3"}},
        {"editor-files.md", "editor", 3, {"[LUA-print] hud holds Score: 10"}},
        {"3d.md", "3d", 3, {"[LUA-print] meshes: 1, width 100"}},
        {"console.md",
         "console",
         1000000,
         {"[LUA-print] the console answers \"wind is 40\"; the wind is 40"}},
        {"native.md",
         "native",
         20,
         {"[LUA-print] the device has a name: true", "[LUA-print] Golden kite costs 0.99",
          "[LUA-print] gold: purchased"}},
    };
    return games;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> manualPages()
{
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(kManualFolder))
    {
        if (entry.path().extension() == ".md")
            pages.push_back(entry.path().filename().string());
    }
    return pages;
}

class DocumentedManualTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = kite::test::temporaryPath("documented-manual");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    std::string root;
};

TEST_F(DocumentedManualTest, EveryStartScriptOfThePagesIsPlayed)
{
    std::set<std::string> played;
    for (const ManualGame& game : manualGames())
        played.insert(std::string(game.page) + ": " + game.folder + "/out/main.luac");
    std::set<std::string> shown;
    for (const std::string& page : manualPages())
    {
        for (const auto& [name, text] : kite::test::namedExamplesOf(kManualFolder + page))
        {
            if (name.size() > 14 && name.compare(name.size() - 14, 14, "/out/main.luac") == 0)
                shown.insert(page + ": " + name);
        }
    }
    for (const std::string& name : shown)
        EXPECT_EQ(played.count(name), 1u) << name << " is played by no check";
    for (const std::string& name : played)
        EXPECT_EQ(shown.count(name), 1u) << name << " is played but not shown on its page";
}

// One page's game per test, so that the test program's shards share them out.
class DocumentedManualGameTest : public DocumentedManualTest,
                                 public ::testing::WithParamInterface<ManualGame>
{};

TEST_P(DocumentedManualGameTest, PlaysStrictlyAndLogsWhatItsPageSaysInOrder)
{
    const ManualGame& game = GetParam();
    kite::test::writeExamples(kite::test::namedExamplesOf(kManualFolder + game.page), root);
    std::string log;
    EXPECT_EQ(kite::test::playExample(root, game.folder, game.frames, &log), 0) << log;
    size_t from = 0;
    for (const std::string& line : game.expectedLines)
    {
        const size_t at = log.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\nafter what came before it, in\n" << log;
        if (at != std::string::npos)
            from = at + line.size();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, DocumentedManualGameTest, ::testing::ValuesIn(manualGames()),
                         [](const ::testing::TestParamInfo<ManualGame>& info) {
                             std::string name;
                             for (const char* c = info.param.folder; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The script names a text gives: `kt.Class`, `kt.Class:method`, `kt.Class.CONSTANT` and the same in
// `ktui`, `kts`, `ktexp` and `sp`, outside link targets (which name files such as kt.md).
std::set<std::string> scriptNamesIn(const std::string& text)
{
    const std::string withoutLinks = std::regex_replace(text, std::regex(R"(\]\([^)]*\))"), "]");
    const std::regex name(R"(\b(kt|ktui|kts|ktexp|sp)\.([A-Za-z_]\w*)(?:[.:]([A-Za-z_]\w*))?)");
    std::set<std::string> names;
    for (std::sregex_iterator it(withoutLinks.begin(), withoutLinks.end(), name), end; it != end;
         ++it)
        names.insert(it->str());
    return names;
}

TEST_F(DocumentedManualTest, EveryScriptNameThePagesGiveExistsInTheEngine)
{
    std::vector<std::string> texts = {KITE_SOURCE_DIR "/README.md",
                                      KITE_SOURCE_DIR "/docs/guide.md"};
    for (const std::string& page : manualPages())
        texts.push_back(kManualFolder + page);
    std::set<std::string> names;
    for (const std::string& path : texts)
    {
        for (const std::string& found : scriptNamesIn(readFile(path)))
            names.insert(found);
    }
    ASSERT_GT(names.size(), 100u) << "the pages name too few script names to be read right";

    // A game that looks every name up in the running engine's tables and logs those it lacks.
    std::string list;
    for (const std::string& found : names)
        list += "    \"" + found + "\",\n";
    kite::test::writeExamples(
        {{"names/config.json", "{\"init_cfg\": {\"name\": \"manual-names\"}}\n"},
         {"names/out/main.luac",
          "local names = {\n" + list
              + "}\n"
                "local checked = 0\n"
                "for _, name in ipairs(names) do\n"
                "    local value = _G\n"
                "    for part in name:gmatch('[^.:]+') do\n"
                "        local found, field = pcall(function() return value[part] end)\n"
                "        value = found and field or nil\n"
                "    end\n"
                "    if value == nil then release_print('missing: ' .. name) end\n"
                "    checked = checked + 1\n"
                "end\n"
                "release_print('checked ' .. checked .. ' names')\n"}},
        root);
    std::string log;
    EXPECT_EQ(kite::test::playExample(root, "names", 1, &log), 0) << log;
    EXPECT_NE(log.find("[LUA-print] checked " + std::to_string(names.size()) + " names"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("missing: "), std::string::npos) << log;
}

// GitHub's anchor of a heading: lower case, spaces to dashes, other punctuation dropped.
std::string anchorOf(const std::string& heading)
{
    std::string anchor;
    for (const char c : heading)
    {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (c == ' ')
            anchor += '-';
        else if (static_cast<unsigned char>(c) >= 0x80)
            anchor += c;
    }
    return anchor;
}

std::set<std::string> anchorsOf(const std::string& path)
{
    std::set<std::string> anchors;
    std::ifstream page(path);
    std::string line;
    bool inBlock = false;
    while (std::getline(page, line))
    {
        if (line.rfind("```", 0) == 0)
            inBlock = !inBlock;
        else if (!inBlock && line.rfind("#", 0) == 0)
            anchors.insert(anchorOf(line.substr(line.find_first_not_of('#') + 1)));
    }
    return anchors;
}

// The README's table of links and the pages' links to one another lead where they say: every link
// to a page of the repository names a file that is there, and a heading that page has.
TEST(DocumentedLinksTest, EveryLinkOfTheDocsLeadsToAFileAndHeadingThatExist)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> pages = {KITE_SOURCE_DIR "/README.md"};
    for (const char* folder : {"/docs", "/docs/manual", "/docs/api"})
    {
        for (const auto& entry : fs::directory_iterator(KITE_SOURCE_DIR + std::string(folder)))
        {
            if (entry.path().extension() == ".md")
                pages.push_back(entry.path());
        }
    }
    const std::regex link(R"(\]\(([^)\s#]*)(?:#([^)\s]*))?\))");
    for (const fs::path& page : pages)
    {
        // Links inside code blocks are code, not links.
        const std::string text =
            std::regex_replace(readFile(page.string()), std::regex("```[^`]*```"), "");
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
        {
            const std::string target = (*it)[1];
            if (target.rfind("http", 0) == 0)
                continue;
            const fs::path file = target.empty() ? page : page.parent_path() / target;
            EXPECT_TRUE(fs::exists(file)) << page << " links " << it->str();
            const std::string anchor = (*it)[2];
            if (!anchor.empty() && file.extension() == ".md" && fs::exists(file))
                EXPECT_EQ(anchorsOf(file.string()).count(anchor), 1u)
                    << page << " links " << it->str();
        }
    }
}

// The README is the game developer's front door: C++ names belong in docs/internals.md.
TEST(DocumentedReadmeTest, NamesNoCppScope)
{
    std::ifstream readme(KITE_SOURCE_DIR "/README.md");
    std::string line;
    for (int number = 1; std::getline(readme, line); ++number)
        EXPECT_EQ(line.find("::"), std::string::npos) << "README.md:" << number << ": " << line;
}

} // namespace
