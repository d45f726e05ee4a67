/*
 * Checks how a name becomes a path: the order in which candidates are tried, how the search lists
 * are normalised, what the path cache keeps, and how the lookup dictionary renames files.
 * RecordingFileUtils notes the candidates and still lets the real check run, so the order can be
 * compared even when nothing is found. Other tests place real files and see which one wins. Since
 * found paths are cached, tests that change the disk between lookups have to clear the cache or
 * expect the older answer.
 */
#include "tests/platform/FileUtilsFixture.h"

#include <functional>
#include <unistd.h>

using namespace kite;
using kite::test::binaryPlist;
using kite::test::FileUtilsTest;
using kite::test::writeFile;

namespace {

// Records every candidate the search asks the platform about, in order.
class RecordingFileUtils : public FileUtilsLinux
{
public:
    // Calls init itself because the tests construct this object directly instead of taking the
    // singleton.
    RecordingFileUtils() { init(); }

    // Mutable because the overridden hooks are const and still have to record.
    mutable std::vector<std::string> fileProbes;
    mutable std::vector<std::string> directoryProbes;

protected:
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& filename) const override
    {
        // The bar marks where folder and file name were split, which a joined path would hide.
        fileProbes.push_back(directory + "|" + filename);
        return FileUtilsLinux::getFullPathForDirectoryAndFilename(directory, filename);
    }
    bool isDirectoryExistInternal(const std::string& dirPath) const override
    {
        directoryProbes.push_back(dirPath);
        return FileUtilsLinux::isDirectoryExistInternal(dirPath);
    }
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsComeBeforeResolutionDirectories)
{
    RecordingFileUtils recording;
    recording.setResourceRootPath(root);
    const std::string w = tmp.path() + "w/";
    // The empty entry stands for the resource root: its candidates are recorded without a prefix,
    // and files placed under root are found through it.
    recording.setSearchPaths({w, ""});
    recording.setSearchResolutionsOrder({"hd/", ""});

    EXPECT_EQ(recording.fullPathForFilename("ui/a.png"), "");
    // Search paths form the outer loop and resolutions the inner one. The resolution goes between
    // the folder part of the name and the file name, so "ui/a.png" with "hd/" becomes "ui/hd/" and
    // "a.png".
    EXPECT_EQ(recording.fileProbes, (std::vector<std::string>{w + "ui/hd/|a.png", w + "ui/|a.png",
                                                              "ui/hd/|a.png", "ui/|a.png"}));

    // Real files: each one placed earlier in the order wins once the cache is purged.
    const std::vector<std::string> byPrecedence = {w + "ui/hd/a.png", w + "ui/a.png",
                                                   root + "ui/hd/a.png", root + "ui/a.png"};
    // Walks from the weakest place to the strongest without deleting anything, so each new file
    // has to beat all those written before it.
    for (auto it = byPrecedence.rbegin(); it != byPrecedence.rend(); ++it)
    {
        writeFile(*it, "x");
        // Without the purge the path found in the previous round would be returned from the cache.
        recording.purgeCachedEntries();
        EXPECT_EQ(recording.fullPathForFilename("ui/a.png"), *it);
    }
}

TEST_F(FileUtilsTest, DirectorySearchAppendsTheResolutionToTheNameAsPassed)
{
    RecordingFileUtils recording;
    recording.setResourceRootPath(root);
    const std::string w = tmp.path() + "w/";
    recording.setSearchPaths({w, ""});
    recording.setSearchResolutionsOrder({"hd/", ""});

    EXPECT_FALSE(recording.isDirectoryExist("maps/"));
    EXPECT_EQ(recording.directoryProbes,
              (std::vector<std::string>{w + "maps/hd/", w + "maps/", "maps/hd/", "maps/"}));
    // Cleared so that front() below belongs to the second query.
    recording.directoryProbes.clear();
    EXPECT_FALSE(recording.isDirectoryExist("maps"));
    // A folder name is not split as a file name is: "maps" and "hd/" are simply joined, so callers
    // need the final slash to reach maps/hd/.
    EXPECT_EQ(recording.directoryProbes.front(), w + "mapshd/");

    writeFile(root + "maps/hd/tile.tmx", "x");
    // The same query failed earlier and no cache was cleared in between, so a failed directory
    // search is not remembered.
    EXPECT_TRUE(recording.isDirectoryExist("maps/"));
    EXPECT_TRUE(recording.isDirectoryExist(root + "maps/"));
    EXPECT_FALSE(recording.isDirectoryExist(root + "maps/hd/tile.tmx"));
}

TEST_F(FileUtilsTest, SearchListsTakeTrailingSlashesAndTheDefaultRoot)
{
    struct Case
    {
        std::string defaultRoot;
        std::vector<std::string> entries;
        std::vector<std::string> expected;
    };
    // A relative entry gets the default root in front and an entry lacking a final slash gets one.
    // The root itself is appended unless it is already listed, and duplicates stay. The root is
    // joined as given, so "/base" and "res" make "/baseres/".
    const std::vector<Case> searchPathCases = {
        {"", {"res"}, {"res/", ""}},
        {"", {""}, {""}},
        {"", {"/abs", "res/", "res/"}, {"/abs/", "res/", "res/", ""}},
        {"/base/", {"res"}, {"/base/res/", "/base/"}},
        {"/base/", {"/base/", "/other"}, {"/base/", "/other/"}},
        {"/base", {"res"}, {"/baseres/", "/base"}},
    };
    for (const auto& c : searchPathCases)
    {
        // The root has to be set before the list, because setSearchPaths joins it to the entries.
        files->setDefaultResourceRootPath(c.defaultRoot);
        files->setSearchPaths(c.entries);
        EXPECT_EQ(files->getSearchPaths(), c.expected) << "root " << c.defaultRoot;
    }

    // Resolutions follow the same pattern, with the empty one as the default: it is appended when
    // absent and keeps its place when listed.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> orderCases = {
        {{"hd"}, {"hd/", ""}},
        {{"", "hd"}, {"", "hd/"}},
        {{"hd/", "sd"}, {"hd/", "sd/", ""}},
        {{}, {""}},
    };
    for (const auto& c : orderCases)
    {
        files->setSearchResolutionsOrder(c.first);
        EXPECT_EQ(files->getSearchResolutionsOrder(), c.second);
    }

    files->setDefaultResourceRootPath("/base/");
    // An empty list still leaves the default root, so the additions land on either side of
    // "/base/": true puts an entry in front, otherwise it goes last.
    files->setSearchPaths({});
    files->addSearchPath("front", true);
    files->addSearchPath("/back");
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"/base/front/", "/base/", "/back/"}));
    // Starts from the list that the last case above left behind, which holds only the empty
    // resolution.
    files->addSearchResolutionsOrder("hd", true);
    files->addSearchResolutionsOrder("sd/");
    EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"hd/", "", "sd/"}));
}

TEST_F(FileUtilsTest, NamesThatAreNotSearched)
{
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // An absolute path comes back unchanged without a look at the disk, whereas isFileExist does
    // look and says no.
    EXPECT_EQ(files->fullPathForFilename("/x/y"), "/x/y");
    EXPECT_FALSE(files->isFileExist(""));
    EXPECT_FALSE(files->isFileExist("/x/y"));
    EXPECT_TRUE(files->isAbsolutePath("/a"));
    EXPECT_FALSE(files->isAbsolutePath("a/b"));
    EXPECT_FALSE(files->isAbsolutePath(""));

    writeFile(root + "a.png", "x");
    EXPECT_TRUE(files->isFileExist("a.png"));
    EXPECT_TRUE(files->isFileExist(root + "a.png"));
    EXPECT_FALSE(files->isFileExist("b.png"));
}

// Every set operation empties the cache; the add operations leave it. A name is found and cached,
// its file removed: the cached answer stays until the cache is cleared.
TEST_F(FileUtilsTest, SetOperationsClearThePathCacheAndAddOperationsDoNot)
{
    const std::vector<std::pair<const char*, std::function<void(FileUtilsLinux&)>>> clearing = {
        {"setSearchPaths", [](FileUtilsLinux& f) { f.setSearchPaths({}); }},
        {"setSearchResolutionsOrder", [](FileUtilsLinux& f) { f.setSearchResolutionsOrder({}); }},
        {"setFilenameLookupDictionary",
         [](FileUtilsLinux& f) { f.setFilenameLookupDictionary({}); }},
        {"purgeCachedEntries", [](FileUtilsLinux& f) { f.purgeCachedEntries(); }},
        {"setResourceRootPath", [&](FileUtilsLinux& f) { f.setResourceRootPath(root); }},
    };
    for (const auto& [name, clear] : clearing)
    {
        // Written anew each round because the previous round removed root's a.png.
        writeFile(root + "a.png", "x");
        writeFile(root + "extra/a.png", "x");
        // Undoes the additions of the previous round; otherwise extra/a.png would be found first
        // and the cache would hold the wrong path.
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({});
        ASSERT_EQ(files->fullPathForFilename("a.png"), root + "a.png");

        // Both additions go in front, so a new search would now answer extra/a.png. Getting the
        // old path below therefore proves that it came from the cache.
        files->addSearchPath(root + "extra", true);
        files->addSearchResolutionsOrder("extra", true);
        ASSERT_EQ(unlink((root + "a.png").c_str()), 0);
        EXPECT_EQ(files->fullPathForFilename("a.png"), root + "a.png") << name;

        clear(*files);
        EXPECT_NE(files->fullPathForFilename("a.png"), root + "a.png") << name;
    }
}

TEST_F(FileUtilsTest, AFoundDirectoryIsCachedUntilTheListsChange)
{
    // Creates maps/ and maps/hd/ together, so the folder can be found with or without the
    // resolution.
    writeFile(root + "maps/hd/x", "x");
    files->setSearchResolutionsOrder({"hd/"});
    ASSERT_TRUE(files->isDirectoryExist("maps/"));
    files->addSearchResolutionsOrder("none/", true);
    EXPECT_TRUE(files->isDirectoryExist("maps/"));
    files->setSearchResolutionsOrder({"none/"});
    EXPECT_TRUE(files->isDirectoryExist("maps/")) << "the plain directory is still found";
    // After this the list is "nowhere/elsewhere/" and "nowhere/". The plain resource root is no
    // longer searched, and setSearchPaths has dropped the cached answer.
    files->setDefaultResourceRootPath("nowhere/");
    files->setSearchPaths({"elsewhere"});
    EXPECT_FALSE(files->isDirectoryExist("maps/"));
}

namespace {

// A printf pattern: %d takes the version, so the text must contain no other percent sign.
const char* const kLookupXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>metadata</key>
    <dict><key>version</key><integer>%d</integer></dict>
    <key>filenames</key>
    <dict><key>a.png</key><string>b.png</string></dict>
</dict>
</plist>
)";

std::string lookupXml(int version)
{
    char text[1024];
    std::snprintf(text, sizeof(text), kLookupXml, version);
    return text;
}

} // namespace

TEST_F(FileUtilsTest, LookupDictionaryRenamesNamesFromXmlAndBinaryLists)
{
    writeFile(root + "b.png", "x");
    for (const std::string& contents : {lookupXml(1), binaryPlist(lookupXml(1))})
    {
        // Empties the dictionary so that the binary round cannot pass on the entries loaded from
        // XML.
        files->setFilenameLookupDictionary({});
        writeFile(root + "lookup.plist", contents);
        files->loadFilenameLookupDictionaryFromFile("lookup.plist");

        EXPECT_EQ(files->fullPathForFilename("a.png"), root + "b.png");
        EXPECT_TRUE(files->isFileExist("a.png"));
        // Takes the folder of the second argument and adds the renamed file. The result need not
        // exist, and a name without an entry, such as c.png, stays as it is.
        EXPECT_EQ(files->fullPathFromRelativeFile("a.png", "dir/x.plist"), "dir/b.png");
        EXPECT_EQ(files->fullPathFromRelativeFile("c.png", "x.plist"), "c.png");
    }
}

TEST_F(FileUtilsTest, AnUnusableLookupFileKeepsTheCurrentDictionary)
{
    files->setFilenameLookupDictionary({{"a.png", Value("kept.png")}});
    const std::vector<std::pair<const char*, std::string>> unusable = {
        {"another version", lookupXml(2)},
        {"broken", "<plist><dict><key>metadata</key>"},
        {"empty", ""},
        {"filenames not a dictionary",
         "<plist><dict><key>metadata</key><dict><key>version</key><integer>1</integer></dict>"
         "<key>filenames</key><string>x</string></dict></plist>"},
    };
    for (const auto& [what, contents] : unusable)
    {
        writeFile(root + "lookup.plist", contents);
        files->loadFilenameLookupDictionaryFromFile("lookup.plist");
        // With an empty second argument the result is just the renamed file, so the dictionary can
        // be observed without any file on disk.
        EXPECT_EQ(files->fullPathFromRelativeFile("a.png", ""), "kept.png") << what;
    }
    files->loadFilenameLookupDictionaryFromFile("missing.plist");
    EXPECT_EQ(files->fullPathFromRelativeFile("a.png", ""), "kept.png");
}
