// Each game's own save folder: the folder names made of game names, and the hand-over of what
// games saved in the shared folder before each had its own.
#include "kite/platform/UserDefault.h"
#include "kite/platform/linux/GameDataFolder.h"
#include "tests/platform/FileUtilsFixture.h"

#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

using namespace kite;
using kite::test::TempFolder;
using kite::test::writeFile;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

TEST(GameDataFolderTest, NamesBecomeOneSafeFolderEach)
{
    const std::string longName(300, 'k');
    const struct
    {
        std::string name;
        std::string folder;
    } cases[] = {
        {"Kite & Stars", "Kite & Stars"},
        {"bunnymark", "bunnymark"},
        {"my.game v1.2", "my.game v1.2"},
        {"..", "%2E."},
        {".", "%2E"},
        {"...", "%2E.%2E"},
        {".hidden", "%2Ehidden"},
        {"a..b", "a.%2Eb"},
        {"../../escape", "%2E.%2F.%2E%2Fescape"},
        {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},
        // U+2215 DIVISION SLASH and U+FF0F FULLWIDTH SOLIDUS look like '/'.
        {"a\u2215b", "a%E2%88%95b"},
        {"a\uFF0Fb", "a%EF%BC%8Fb"},
        {"100%", "100%25"},
        {"tab\there", "tab%09here"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"", "unnamed"},
    };
    std::set<std::string> folders;
    for (const auto& c : cases)
    {
        const std::string folder = GameDataFolder::folderName(c.name);
        EXPECT_EQ(folder, c.folder) << c.name;
        folders.insert(folder);
    }
    EXPECT_EQ(folders.size(), std::size(cases)) << "two names never share a folder";

    // Too long for a file name: cut, with a hash of the whole name, so that two long names that
    // differ only at the end still differ.
    const std::string cut = GameDataFolder::folderName(longName + "a");
    EXPECT_LE(cut.size(), 255u);
    EXPECT_EQ(cut.rfind(std::string(200, 'k') + "#", 0), 0u) << cut;
    EXPECT_NE(cut, GameDataFolder::folderName(longName + "b"));
    EXPECT_EQ(cut, GameDataFolder::folderName(longName + "a")) << "the same name, the same folder";
}

TEST(GameDataFolderTest, TheSharedFileGoesToTheFirstGameThatClaimsItOnly)
{
    TempFolder tmp;
    const std::string shared = tmp.path();
    const std::string first = shared + "first/";
    const std::string second = shared + "second/";
    const std::string saved = shared + "saved/";
    for (const std::string& folder : {first, second, saved})
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    writeFile(shared + "user-defaults.xml", "old values");
    writeFile(saved + "user-defaults.xml", "own values");

    // A game that saved already keeps its own values; the shared file waits.
    EXPECT_FALSE(GameDataFolder::claimSharedFile(shared, saved, "user-defaults.xml"));
    EXPECT_EQ(readFile(saved + "user-defaults.xml"), "own values");
    EXPECT_TRUE(exists(shared + "user-defaults.xml"));

    EXPECT_TRUE(GameDataFolder::claimSharedFile(shared, first, "user-defaults.xml"));
    EXPECT_EQ(readFile(first + "user-defaults.xml"), "old values");
    EXPECT_FALSE(exists(shared + "user-defaults.xml")) << "moved, not copied";

    EXPECT_FALSE(GameDataFolder::claimSharedFile(shared, second, "user-defaults.xml"));
    EXPECT_FALSE(exists(second + "user-defaults.xml"));
}

// The process-wide game name moves the writable folder, and the user defaults saved before each
// game had its own folder follow the first game named.
class GameNameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tmp.path().empty());
        // Never the real home: the data folder and the caches folder (where UserDefault looks for
        // an older release's file) are temporary.
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME"})
        {
            const char* old = std::getenv(variable);
            _oldEnvironment.emplace_back(variable, old != nullptr ? old : "");
        }
        setenv("XDG_DATA_HOME", (tmp.path() + "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (tmp.path() + "cache").c_str(), 1);
        UserDefault::destroyInstance();
        UserDefault::resetXMLFilePathForTesting();
        FileUtils::destroyInstance();
    }
    void TearDown() override
    {
        UserDefault::destroyInstance();
        UserDefault::resetXMLFilePathForTesting();
        FileUtilsLinux::setGameName("");
        FileUtils::destroyInstance();
        for (const auto& [variable, old] : _oldEnvironment)
        {
            if (old.empty())
                unsetenv(variable);
            else
                setenv(variable, old.c_str(), 1);
        }
    }

    TempFolder tmp;

private:
    std::vector<std::pair<const char*, std::string>> _oldEnvironment;
};

TEST_F(GameNameTest, EachNamedGameSavesInItsOwnFolder)
{
    const std::string shared = tmp.path() + "data/kite/";
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), shared) << "no game named yet";
    UserDefault::getInstance()->setIntegerForKey("best", 7);
    UserDefault::destroyInstance();

    FileUtilsLinux::setGameName("../alpha");
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), shared + "%2E.%2Falpha/");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("best", -1), 7)
        << "the first game named claims the shared values";
    UserDefault::getInstance()->setIntegerForKey("best", 10);
    UserDefault::destroyInstance();

    FileUtilsLinux::setGameName("beta");
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), shared + "beta/");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("best", -1), -1);
    UserDefault::getInstance()->setIntegerForKey("best", 20);
    UserDefault::destroyInstance();

    // A file utilities made anew still saves where its game does.
    FileUtils::destroyInstance();
    FileUtilsLinux::setGameName("../alpha");
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), shared + "%2E.%2Falpha/");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("best", -1), 10);

    // An explicit folder still wins.
    FileUtils::getInstance()->setWritablePath(tmp.path() + "mine/");
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), tmp.path() + "mine/");
}

} // namespace
