/*
 * Checks how a manifest is read from JSON, compared, diffed, turned into download units and saved
 * again. The tests write JSON into a folder of their own, load it through the fixture and look at
 * the getters, the shared search paths or the text of a saved file. The fixture owns the manifests
 * in its list and releases them at teardown, so a test that creates one by hand has to add it to
 * that list. Reading a file replaces what the manifest held before, and states set afterwards must
 * reach both the asset map and the document that is saved.
 */
#include "kite/network/Manifest.h"
#include "kite/platform/FileUtils.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kite {
namespace {

using extension::Downloader;
using extension::Manifest;
using State = Manifest::AssetDownloadState;
using Change = Manifest::AssetChange;

std::string savedText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Manifests read from JSON texts the tests write into a folder of their own; the file utilities'
// search paths are put back afterwards.
class ManifestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the running test, so that tests do not share files. The closing slash
        // matters: file names are appended directly, and the manifest's root is expected to equal
        // this string.
        folder =
            test::temporaryPath(std::string("manifest-")
                                + testing::UnitTest::GetInstance()->current_test_info()->name())
            + "/";
        // Files left by an earlier run are removed, since some cases rely on a file being absent.
        std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
    }

    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        for (Manifest* manifest : made)
            manifest->release();
    }

    std::string write(const std::string& name, const std::string& json)
    {
        const std::string path = folder + name;
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is handed to a reader.
        std::ofstream(path, std::ios::binary) << json;
        return path;
    }

    // A manifest read from the JSON text (as "<name>"), released after the test.
    Manifest* load(const std::string& json, const std::string& name = "project.manifest")
    {
        // With the default name, a second load writes over the first one's file. The first
        // manifest keeps what it has already read, but a test that wants both files gives the
        // second another name.
        made.push_back(new Manifest(write(name, json)));
        return made.back();
    }

    std::string folder;
    std::vector<std::string> savedSearchPaths;
    std::vector<Manifest*> made;
};

TEST_F(ManifestTest, ReadsWhatIsThereAndIgnoresWhatHasTheWrongType)
{
    struct Case
    {
        std::string json;
        bool loaded;
        const char* version;
        size_t assets;
    };
    // A member of the wrong type reads as if it were absent and does not fail the load: the number
    // 3 gives an empty version, and an array of assets gives none. The load fails when the text
    // does not parse or its top level is not an object.
    const std::vector<Case> cases = {
        {"{}", true, "", 0},
        {R"({"version": 3, "assets": {"a": {}}})", true, "", 1},
        {R"({"version": "1.2", "assets": [1, 2]})", true, "1.2", 0},
        {"[1, 2]", false, "", 0},
        {"", false, "", 0},
        {"{\"version\": ", false, "", 0},
        // Deeper than a manifest ever is: refused rather than risk the stack when saved.
        {"{\"x\": " + std::string(100, '[') + std::string(100, ']') + "}", false, "", 0},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.json);
        const Manifest* manifest = load(tested.json);
        EXPECT_EQ(manifest->isLoaded(), tested.loaded);
        EXPECT_EQ(manifest->isVersionLoaded(), tested.loaded);
        EXPECT_EQ(manifest->getVersion(), tested.version);
        EXPECT_EQ(manifest->getAssetMap().size(), tested.assets);
    }
}

TEST_F(ManifestTest, VersionsCompareOnTheVersionAndTheGroupsInOrder)
{
    struct Case
    {
        const char* mine;
        const char* theirs;
        bool same;
    };
    // The order of the groups counts, so a, b against b, a differs although the versions match
    // pair by pair. Engine version and assets play no part: the last case differs in both and
    // still compares as the same.
    const std::vector<Case> cases = {
        // Numbers are not versions: both read as "".
        {R"({"version": 1})", R"({"version": 2})", true},
        {R"({"version": "1"})", R"({"version": "2"})", false},
        // A group version that is not a string counts as "0".
        {R"({"groupVersions": {"g": 5}})", R"({"groupVersions": {"g": "0"}})", true},
        {R"({"version": "1", "groupVersions": {"a": "1", "b": "2"}})",
         R"({"version": "1", "groupVersions": {"b": "2", "a": "1"}})", false},
        {R"({"version": "1", "groupVersions": {"a": "1"}})",
         R"({"version": "1", "groupVersions": {"a": "2"}})", false},
        {R"({"version": "1", "groupVersions": {"a": "1"}})", R"({"version": "1"})", false},
        {R"({"version": "1", "engineVersion": "3", "assets": {"x": {"md5": "1"}}})",
         R"({"version": "1", "engineVersion": "4", "assets": {"y": {}}})", true},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(std::string(tested.mine) + " / " + tested.theirs);
        const Manifest* mine = load(tested.mine, "mine.manifest");
        Manifest* theirs = new Manifest();
        made.push_back(theirs);
        // This side is read as a version file and the other as a full manifest, so the two ways of
        // reading must agree on versions and groups.
        theirs->loadVersionFile(write("version.manifest", tested.theirs));
        EXPECT_EQ(mine->sameVersionAs(theirs), tested.same);
    }
    EXPECT_FALSE(load("{}")->sameVersionAs(nullptr));
}

TEST_F(ManifestTest, AssetsTakeTheirDefaultsAndDiffByDigest)
{
    // The types are strict: the string "true" does not mean compressed, and 1.5 is no state, so it
    // reads as not started. An asset that is not even an object, such as "e", is still listed,
    // with its key as path and no digest.
    const Manifest* mine = load(R"({"packageUrl": "http://host/pack", "assets": {
        "a": {"md5": "x", "compressed": "true", "downloadState": 1.5},
        "b": {"md5": "y", "path": "res/b.png", "compressed": true, "downloadState": 1},
        "d": {"md5": "t", "path": "one/d"},
        "e": 7}})");
    const auto& assets = mine->getAssetMap();
    EXPECT_EQ(mine->getPackageUrl(), "http://host/pack/");
    EXPECT_EQ(assets.at("a").path, "a");
    EXPECT_FALSE(assets.at("a").compressed);
    EXPECT_EQ(assets.at("a").downloadState, State::NOT_STARTED);
    EXPECT_EQ(assets.at("b").path, "res/b.png");
    EXPECT_TRUE(assets.at("b").compressed);
    EXPECT_EQ(assets.at("b").downloadState, State::IN_PROGRESS);
    EXPECT_EQ(assets.at("e").path, "e");
    EXPECT_EQ(assets.at("e").md5, "");

    const Manifest* theirs = load(R"({"packageUrl": "", "assets": {
        "b": {"md5": "z"}, "c": {"md5": "w"}, "d": {"md5": "t", "path": "two/d"}, "e": {}}})",
                                  "theirs.manifest");
    EXPECT_EQ(theirs->getPackageUrl(), "");
    // The diff tells how to get from this manifest to the other. "a" is missing there and keeps
    // this side's data, while "b" and "c" carry the other side's. "d" has moved from one/d to
    // two/d but its digest is equal, so it is not reported, and neither is "e", whose digest is
    // empty on both sides.
    const Manifest::AssetDiff diff = mine->diffAssets(theirs);
    ASSERT_EQ(diff.size(), 3u);
    EXPECT_EQ(diff.at("a").change, Change::REMOVED);
    EXPECT_EQ(diff.at("a").asset.md5, "x");
    EXPECT_EQ(diff.at("b").change, Change::CHANGED);
    EXPECT_EQ(diff.at("b").asset.md5, "z");
    EXPECT_EQ(diff.at("b").asset.path, "b");
    EXPECT_EQ(diff.at("c").change, Change::NEW);
    EXPECT_EQ(diff.at("c").asset.md5, "w");
}

TEST_F(ManifestTest, SearchPathsGoFirstOnceAndNeverLeaveTheFolder)
{
    const Manifest* manifest = load(
        R"({"searchPaths": ["a", "b/", 3, "../up", "/abs", "c/../../x", "d\\..\\..\\y", "e//f", "./g"]})");
    const std::string& root = folder;
    EXPECT_EQ(manifest->getManifestRoot(), root);
    // The root comes first and the listed folders follow in reverse, so that putting them at the
    // front one after another leaves "a/" ahead of "b/" and the root last. The number is skipped,
    // as are absolute paths and those with an empty, "." or ".." segment, whether divided by
    // slashes or backslashes.
    EXPECT_EQ(manifest->getSearchPaths(),
              (std::vector<std::string>{root, root + "b/", root + "a/"}));

    FileUtils* files = FileUtils::getInstance();
    // "b/" is already in the list, so the call below has to move it forward and not add it twice.
    // "/earlier/" must come through behind the manifest's own folders.
    files->setSearchPaths({"/earlier/", root + "b/"});
    manifest->putSearchPathsFirst();
    const std::vector<std::string> first = files->getSearchPaths();
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 4),
              (std::vector<std::string>{root + "a/", root + "b/", root, "/earlier/"}));
    // A second call must change nothing, or the list would grow or change order each time a
    // manifest is applied.
    manifest->putSearchPathsFirst();
    EXPECT_EQ(files->getSearchPaths(), first);
}

TEST_F(ManifestTest, UnfinishedAssetsBecomeUnitsInsideTheFolder)
{
    Manifest* manifest = load(R"({"packageUrl": "http://host/p/", "assets": {
        "done": {"md5": "d0", "downloadState": 2},
        "going": {"md5": "d1", "path": "sub/going.png", "downloadState": 1},
        "new": {"md5": "d2"},
        "up": {"path": "../outside"}, "absolute": {"path": "/etc/passwd"},
        "hidden": {"path": "sub/../../x"}, "backslash": {"path": "sub\\..\\..\\x"},
        "empty segment": {"path": "a//b"}, "dot": {"path": "./a"}, "empty": {"path": ""},
        "zero": {"path": "a\u0000b"}}})");
    // A unit already in the map under an asset's key is left as it is, so "new" keeps its source
    // although the manifest would give another.
    Downloader::DownloadUnits units = {{"new", {"kept", "kept", "new"}}};
    manifest->collectUnfinishedUnits(units);
    // "going" joins the unit that was there. "done" needs no download, and the remaining assets
    // have paths that are empty or not plainly inside the folder, so they yield no unit.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units.at("new").sourceUrl, "kept");
    const Downloader::DownloadUnit& going = units.at("going");
    EXPECT_EQ(going.sourceUrl, "http://host/p/sub/going.png");
    EXPECT_EQ(going.storagePath, folder + "sub/going.png");
    EXPECT_EQ(going.id, "going");
    // Resuming follows the saved state: "going" was in progress, so its partial file can be
    // continued. "new" had not started, so the unit made for it after the map is cleared below
    // starts afresh.
    EXPECT_TRUE(going.resume);
    EXPECT_EQ(going.digest, "d1");

    units.clear();
    manifest->collectUnfinishedUnits(units);
    EXPECT_EQ(units.size(), 2u);
    EXPECT_FALSE(units.at("new").resume);
}

TEST_F(ManifestTest, DownloadStatesAreSavedIntoTheDocument)
{
    // The three assets cover the ways a state can be stored: "a" has no such member and gets one,
    // "b" has a number to replace, and "c" has a string that must become a number.
    Manifest* manifest = load(R"({"version": "1", "assets": {"a": {"md5": "x"},
        "b": {"md5": "y", "downloadState": 0}, "c": {"downloadState": "busy"}}, "extra": [1.5, null]})");
    const std::string saved = folder + "saved.manifest";
    ASSERT_TRUE(manifest->saveToFile(saved));
    const std::string before = savedText(saved);

    // Not an asset: neither the manifest nor its document changes.
    manifest->setAssetDownloadState("nothing", State::DONE);
    ASSERT_TRUE(manifest->saveToFile(saved));
    EXPECT_EQ(savedText(saved), before);

    manifest->setAssetDownloadState("a", State::DONE);
    manifest->setAssetDownloadState("b", State::IN_PROGRESS);
    manifest->setAssetDownloadState("c", State::DONE);
    EXPECT_EQ(manifest->getAssetMap().at("a").downloadState, State::DONE);
    ASSERT_TRUE(manifest->saveToFile(saved));
    const std::string text = savedText(saved);
    // Added at the end of its asset's object, indented by four spaces a level.
    EXPECT_NE(text.find("        \"a\": {\n            \"md5\": \"x\",\n            "
                        "\"downloadState\": 2\n        },"),
              std::string::npos)
        << text;
    // The file ends in exactly one line break: the last character is one and the character before
    // it is not.
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text[text.size() - 2], '\n');
    // A member the manifest has no use for survives, because the document itself is saved and not
    // a new one built from the fields that were read.
    EXPECT_NE(text.find("\"extra\""), std::string::npos);

    const Manifest* again = load(text, "again.manifest");
    EXPECT_EQ(again->getAssetMap().at("a").downloadState, State::DONE);
    EXPECT_EQ(again->getAssetMap().at("b").downloadState, State::IN_PROGRESS);
    EXPECT_EQ(again->getAssetMap().at("c").downloadState, State::DONE);
}

TEST_F(ManifestTest, DownloadStatesFollowTheLastFileRead)
{
    Manifest* manifest = load(R"({"version": "1", "assets": {"a": {"md5": "x"}}})");
    // Read again from another file: states go into the new document, never the one let go.
    manifest->loadManifestFile(
        write("other.manifest", R"({"version": "2", "assets": {"b": {"md5": "y"},
        "a": {"md5": "z"}, "a": {"md5": "repeated"}}})"));
    ASSERT_TRUE(manifest->isLoaded());
    // "b" exists only in the second file, so its state can be saved only through the new document;
    // "a" is in both and would show a state written to the wrong one.
    for (const char* key : {"a", "b"})
        manifest->setAssetDownloadState(key, State::DONE);
    const std::string saved = folder + "saved.manifest";
    ASSERT_TRUE(manifest->saveToFile(saved));
    // A repeated key reads back as its first member, which is the one that holds the state.
    const Manifest* again = load(savedText(saved), "again.manifest");
    EXPECT_EQ(again->getVersion(), "2");
    EXPECT_EQ(again->getAssetMap().at("a").md5, "z");
    EXPECT_EQ(again->getAssetMap().at("a").downloadState, State::DONE);
    EXPECT_EQ(again->getAssetMap().at("b").downloadState, State::DONE);
}

TEST_F(ManifestTest, AFailedReadLeavesNothingOfTheLastFile)
{
    // Fills the version, a group, both URLs, an asset and a search path, so that anything kept
    // after a failed read shows up below.
    Manifest* manifest = load(R"({"version": "1", "groupVersions": {"g": "1"}, "packageUrl": "u",
        "remoteManifestUrl": "m", "assets": {"a": {}}, "searchPaths": ["s"]})");
    ASSERT_TRUE(manifest->isLoaded());
    for (const std::string& path : {folder + "missing.manifest", write("empty.manifest", "")})
    {
        SCOPED_TRACE(path);
        manifest->loadManifestFile(path);
        EXPECT_FALSE(manifest->isLoaded());
        EXPECT_FALSE(manifest->isVersionLoaded());
        EXPECT_EQ(manifest->getVersion(), "");
        EXPECT_EQ(manifest->getManifestFileUrl(), "");
        EXPECT_TRUE(manifest->getAssetMap().empty());
        // With its version and groups gone, the failed manifest compares as the same as one read
        // from an empty object.
        EXPECT_TRUE(load("{}", "other.manifest")->sameVersionAs(manifest));
        // Only the root folder is left of the search paths, and no document to save.
        EXPECT_EQ(manifest->getSearchPaths(), std::vector<std::string>{folder});
        EXPECT_FALSE(manifest->saveToFile(folder + "saved.manifest"));
    }

    // A path without a folder separator, found through the search paths, keeps the root as it was.
    write("bare.manifest", R"({"version": "bare"})");
    FileUtils::getInstance()->setSearchPaths({folder});
    manifest->loadManifestFile("bare.manifest");
    EXPECT_EQ(manifest->getVersion(), "bare");
    EXPECT_EQ(manifest->getManifestRoot(), folder);
    // A new manifest has no earlier root to keep, so a bare file name leaves its root empty even
    // though the file was found and read.
    Manifest* fresh = new Manifest("bare.manifest");
    made.push_back(fresh);
    EXPECT_TRUE(fresh->isLoaded());
    EXPECT_EQ(fresh->getManifestRoot(), "");
}

} // namespace
} // namespace kite
