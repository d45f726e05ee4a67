/*
 * Runs the updater against a local server and checks the events it raises, the requests it makes
 * and the files it leaves on disk. A typical test calls install, serve, makeManager and update,
 * then waitFor, which steps frames until an event of the wanted code has been collected. Under a
 * test's root, game/ holds the built-in manifest, storage/ the installed version and
 * storage.staging an update in progress, while storage.old must be gone once a swap is over. The
 * events of a test's managers gather in one list, so tests clear it before waiting for a later
 * round. Version comparison and ZIP extraction have tests of their own that need no server.
 */
#include "kite/network/AssetsManagerEx.h"
#include "kite/network/EventAssetsManagerEx.h"
#include "kite/network/EventListenerAssetsManagerEx.h"
#include "kite/network/ZipExtractor.h"
#include "kite/platform/FileUtils.h"
#include "kite/events/EventDispatcher.h"
#include "tests/network/NetworkTestFiles.h"
#include "tests/network/ServedFolderTest.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kite {
namespace {

using test::bytesOf;
using test::contentsOf;
using test::makeZip;
using test::md5Of;
using test::putFile;
namespace fs = std::filesystem;
using extension::AssetsManagerEx;
using extension::EventAssetsManagerEx;
using extension::EventListenerAssetsManagerEx;
using extension::ZipExtractor;
using Code = EventAssetsManagerEx::EventCode;
using State = AssetsManagerEx::State;

// A copy of what an event carried, so that tests can look at it long after the listener has
// returned.
struct SeenEvent
{
    Code code;
    std::string assetId, message;
    float percent, percentByFile;
    int curle;
};

// One version of the game's files: asset key → bytes, and whether it is an archive.
struct Version
{
    std::string version;
    std::map<std::string, std::string> files;
    // Keys from files whose bytes are an archive. The manifest marks them as compressed, and the
    // updater unpacks them instead of keeping them.
    std::set<std::string> archives;
};

// A game with its built-in version 1.0 in a folder of its own, and a server that hands out the
// files and manifest of version 1.1. Events are collected as the manager raises them.
class NetworkAssetsManagerExTest : public test::ServedFolderTest
{
protected:
    static void SetUpTestSuite() { startServing("assets-manager-served"); }

    void SetUp() override
    {
        ServedFolderTest::SetUp();
        // The test's name is part of the path, so two tests never share files. What an earlier run
        // left there is removed first.
        root = test::temporaryPath(std::string("assets-manager-")
                                   + testing::UnitTest::GetInstance()->current_test_info()->name())
               + "/";
        fs::remove_all(root);
        fs::create_directories(root);
        // The slash at the end matters, because paths are built by plain joining: storage +
        // "b.txt".
        storage = root + "storage/";
        // The served folder is shared by the suite, so each test serves from a subfolder with its
        // own name.
        served = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        fs::remove_all(servedFolder + "/" + served);
        // Managers put folders in front of the process-wide search paths. TearDown puts this list
        // back.
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        AssetsManagerEx::setSwapStopForTesting(AssetsManagerEx::SwapStop::NONE);
    }

    void TearDown() override
    {
        // The callbacks write to this fixture's event list, so they have to be gone before the
        // fixture is.
        for (EventListenerAssetsManagerEx* listener : listeners)
            director->getEventDispatcher()->removeEventListener(listener);
        // Gives up the reference each manager got from new. A test that releases a manager itself
        // must take it out of the list first, or it would be released twice here.
        for (AssetsManagerEx* manager : managers)
            manager->release();
        // A failed ASSERT leaves a test early, possibly before it has reset the stop itself.
        AssetsManagerEx::setSwapStopForTesting(AssetsManagerEx::SwapStop::NONE);
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        ServedFolderTest::TearDown();
    }

    std::string defaultManifestUrl() const
    {
        return server->url("/files/" + served + "project.manifest");
    }

    std::string manifestJson(const Version& version) const
    {
        return manifestJson(version, defaultManifestUrl());
    }

    // Writes the JSON by plain joining, so keys must not hold quotes or backslashes. The digest
    // comes from the bytes in the Version and not from the served file, which lets serve hand out
    // bytes that do not match it. packageUrl ends in a slash, as served does, and the asset keys
    // are joined to it.
    std::string manifestJson(const Version& version, const std::string& manifestUrl) const
    {
        std::string assets;
        for (const auto& [key, bytes] : version.files)
        {
            assets += std::string(assets.empty() ? "" : ",") + "\"" + key + "\": {\"md5\": \""
                      + md5Of(bytes) + "\""
                      + (version.archives.count(key) ? ", \"compressed\": true" : "") + "}";
        }
        return "{\"version\": \"" + version.version + "\", \"packageUrl\": \""
               + server->url("/files/" + served) + "\", \"remoteManifestUrl\": \"" + manifestUrl
               + "\", \"assets\": {" + assets + "}}";
    }

    // The built-in manifest of `version`, in the game folder; its remote manifest is the served one
    // unless `manifestUrl` names another.
    std::string builtIn(const Version& version, const char* manifestUrl = nullptr)
    {
        const std::string path = root + "game/project.manifest";
        // Just a null manifestUrl stands for the served manifest. A string that is given goes into
        // the manifest as it is.
        putFile(path, manifestJson(version, manifestUrl ? manifestUrl : defaultManifestUrl()));
        return path;
    }

    // The server's version: its files (those in `withheld` left out) and manifest.
    void serve(const Version& version, const std::set<std::string>& withheld = {},
               const std::map<std::string, std::string>& otherBytes = {})
    {
        // Files served by an earlier call are not removed, so a second call adds and overwrites.
        // That is how a test supplies a file it withheld before.
        const std::string folder = servedFolder + "/" + served;
        for (const auto& [key, bytes] : version.files)
        {
            // A withheld file is still listed in the manifest, so the updater asks for it and
            // fails. otherBytes changes what is sent but not the digest.
            if (withheld.count(key) == 0)
                putFile(folder + key, otherBytes.count(key) ? otherBytes.at(key) : bytes);
        }
        putFile(folder + "project.manifest", manifestJson(version));
    }

    // Installs `version`'s files in S as a completed update would have.
    void install(const Version& version)
    {
        // S, here and below, is the storage folder. The manifest written last is what makes a
        // manager take these files for a cached version. Without it the built-in one is used.
        for (const auto& [key, bytes] : version.files)
            putFile(storage + key, bytes);
        putFile(storage + "project.manifest", manifestJson(version));
    }

    AssetsManagerEx* makeManager(const std::string& manifest)
    {
        // The constructor already works on the disk: it chooses between the built-in and the
        // cached manifest and settles a swap that was cut short. What a test needs in the folders
        // must therefore be there before this call.
        auto* manager = new AssetsManagerEx(manifest, storage);
        managers.push_back(manager);
        auto* listener =
            EventListenerAssetsManagerEx::create(manager, [this](EventAssetsManagerEx* event) {
                // The values fill SeenEvent in the order of its members. Two strings or two floats
                // swapped here would still compile.
                events.push_back({event->getEventCode(), event->getAssetId(), event->getMessage(),
                                  event->getPercent(), event->getPercentByFile(),
                                  event->getCURLECode()});
            });
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        listeners.push_back(listener);
        return manager;
    }

    bool seen(Code code) const
    {
        return std::any_of(events.begin(), events.end(),
                           [&](const SeenEvent& e) { return e.code == code; });
    }

    bool waitFor(Code code)
    {
        // An event collected earlier satisfies the wait as well. Clear the list before waiting for
        // another event of the same code.
        return test::stepFramesUntil([&] { return seen(code); });
    }

    // The events of those codes, in code order: files of a batch end in any order.
    std::vector<Code> codes(std::initializer_list<Code> kept) const
    {
        std::vector<Code> found;
        for (const SeenEvent& e : events)
        {
            if (std::find(kept.begin(), kept.end(), e.code) != kept.end())
                found.push_back(e.code);
        }
        // After sorting, the list tells how often each code came but no longer when. Expected
        // lists must therefore follow the order of the enum.
        std::stable_sort(found.begin(), found.end());
        return found;
    }

    // S holds exactly the version's files and its manifest.
    void expectInstalled(const Version& version)
    {
        // Whole maps are compared, so a missing file, an extra one and one with other bytes all
        // fail. The manifest is taken out because version.files does not list it. This does not
        // suit a version with archives, whose contents land under other names.
        std::map<std::string, std::string> files = contentsOf(storage);
        files.erase("project.manifest");
        EXPECT_EQ(files, version.files);
    }

    std::string root, storage, served;
    std::vector<std::string> savedSearchPaths;
    std::vector<AssetsManagerEx*> managers;
    std::vector<EventListenerAssetsManagerEx*> listeners;
    std::vector<SeenEvent> events;

    // From 1.0 to 1.1, a.txt stays the same, b.txt and c/c.txt change, d/new.lua is new and
    // gone.txt is dropped. An update therefore fetches three files, the number that the start
    // message names.
    const Version v10{
        "1.0",
        {{"a.txt", "a one"}, {"b.txt", "b one"}, {"c/c.txt", "c one"}, {"gone.txt", "g"}},
        {}};
    const Version v11{
        "1.1",
        {{"a.txt", "a one"}, {"b.txt", "b two"}, {"c/c.txt", "c two"}, {"d/new.lua", "return 1"}},
        {}};
};

TEST(NetworkAssetsManagerExVersionTest, VersionsComparePartByPart)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    // Parts made of digits compare as numbers, so 9 comes before 10, while "9a" comes after 10.
    // With an equal start the longer version is the later one. The last pair is too large for 64
    // bits, so the numbers cannot be compared by way of such an integer.
    const std::vector<Case> cases = {
        {"1.9", "1.10", -1},
        {"1.11", "1.10", 1},
        {"1.10", "1.10", 0},
        {"1.2", "1.2.1", -1},
        {"1.a", "1.b", -1},
        {"1.10", "1.9a", -1},
        {"2", "10", -1},
        {"", "1", -1},
        {"99999999999999999999", "100000000000000000000", -1},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(std::string(tested.a) + " vs " + tested.b);
        EXPECT_EQ(AssetsManagerEx::compareVersions(tested.a, tested.b), tested.order);
        // Swapping the two versions must turn the sign round, and equal versions give 0 both ways.
        EXPECT_EQ(AssetsManagerEx::compareVersions(tested.b, tested.a), -tested.order);
    }
}

TEST_F(NetworkAssetsManagerExTest, ALaterCachedVersionIsKeptAndAnEarlierOneIsEmptied)
{
    struct Case
    {
        const char* builtInVersion;
        const char* cachedVersion;
        bool cachedUsed;
    };
    // Compared as text, "1.9" would come after "1.10" and the later cache would be thrown away.
    // When both versions are equal, the cached one is used.
    const std::vector<Case> cases = {
        {"1.9", "1.10", true}, {"1.11", "1.10", false}, {"1.10", "1.10", true}};
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(std::string(tested.builtInVersion) + " built in, " + tested.cachedVersion
                     + " cached");
        fs::remove_all(storage);
        // The cache has 1.1's files under the version number of the case. Its b.txt tells below
        // whether S was kept or emptied.
        Version cached = v11;
        cached.version = tested.cachedVersion;
        install(cached);
        putFile(root + "storage.staging/leftover.txt", "x");
        Version shipped = v10;
        shipped.version = tested.builtInVersion;
        AssetsManagerEx* manager = makeManager(builtIn(shipped));
        EXPECT_EQ(manager->getLocalManifest()->getVersion(),
                  tested.cachedUsed ? tested.cachedVersion : tested.builtInVersion);
        EXPECT_EQ(fs::exists(storage + "b.txt"), tested.cachedUsed);
        // The staging folder shares the fate of S: kept beside a cached version that is used,
        // removed when the built-in version is later.
        EXPECT_EQ(fs::exists(root + "storage.staging/leftover.txt"), tested.cachedUsed);
        // The chosen manifest's folder comes first.
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(),
                  tested.cachedUsed ? storage : root + "game/");
    }
}

TEST_F(NetworkAssetsManagerExTest, TheManifestStepFailsBackToIdle)
{
    // Without any remote URL, and with a manifest URL the server answers with 404.
    // 1.0's files in S, without a cached manifest: the built-in one is used.
    install(v10);
    fs::remove(storage + "project.manifest");
    AssetsManagerEx* bare = makeManager(builtIn(v10, ""));
    bare->update();
    // No frame has been stepped, so the failure was raised inside update() itself.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, Code::MANIFEST_DOWNLOAD_FAILED);
    EXPECT_EQ(bare->getState(), State::IDLE);

    events.clear();
    AssetsManagerEx* missing = makeManager(builtIn(v10));
    missing->update();
    ASSERT_TRUE(waitFor(Code::MANIFEST_DOWNLOAD_FAILED));
    // The transfer of the manifest reports under this id, in the place where other events name an
    // asset.
    EXPECT_EQ(events.back().assetId, "@manifest");
    EXPECT_NE(events.back().message, "");
    EXPECT_EQ(missing->getState(), State::IDLE);
    // Served now: the same manager starts over.
    serve(v11);
    events.clear();
    missing->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
    expectInstalled(v11);
}

TEST_F(NetworkAssetsManagerExTest, AFailedBatchLeavesTheInstalledVersionAndARetryCompletesIt)
{
    install(v10);
    // c/c.txt is listed but not served, so one of the three downloads fails.
    serve(v11, {"c/c.txt"});
    AssetsManagerEx* manager = makeManager(builtIn(v10));
    manager->checkUpdate();
    ASSERT_TRUE(waitFor(Code::NEW_VERSION_AVAILABLE));
    // checkUpdate stops here with the manifest fetched. The files wait for update().
    EXPECT_EQ(manager->getState(), State::UPDATE_AVAILABLE);
    // The manifest is already here: the batch starts at once.
    manager->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_INCOMPLETE));
    // b.txt and d/new.lua arrive and c/c.txt fails, which gives two ASSET_DONE and one
    // ASSET_FAILED. UPDATE_DONE is among the codes asked for to show that it does not come.
    EXPECT_EQ(codes({Code::NEW_VERSION_AVAILABLE, Code::ASSET_DONE, Code::ASSET_FAILED,
                     Code::UPDATE_INCOMPLETE, Code::UPDATE_DONE}),
              (std::vector<Code>{Code::NEW_VERSION_AVAILABLE, Code::ASSET_DONE, Code::ASSET_DONE,
                                 Code::ASSET_FAILED, Code::UPDATE_INCOMPLETE}));
    const auto start = std::find_if(events.begin(), events.end(), [](const SeenEvent& e) {
        // rfind from position 0 can match at the very start alone, so this tests for a prefix.
        return e.message.rfind("Start to update", 0) == 0;
    });
    ASSERT_NE(start, events.end());
    EXPECT_EQ(start->message, "Start to update 3 files from remote package.");
    // Nothing of 1.1 reached S, and the dropped asset is still there.
    expectInstalled(v10);
    // The game still loads 1.0's b.txt, although the new one has been downloaded.
    EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("b.txt"), storage + "b.txt");
    EXPECT_EQ(manager->getState(), State::UPDATE_FAILED);
    // Two of three files are done: 200 / 3, or about 66.67 percent.
    EXPECT_NEAR(events.back().percentByFile, 200.f / 3, 0.01);

    serve(v11);
    // The server's list also holds the requests of the first try. Their number is taken here so
    // that they can be cut off below.
    const size_t before = server->requests().size();
    events.clear();
    manager->downloadFailedAssets();
    ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
    std::vector<std::string> asked;
    for (const auto& request : server->requests())
        asked.push_back(request.path);
    asked.erase(asked.begin(), asked.begin() + before);
    // The two files that arrived are not fetched again, and neither is the manifest.
    EXPECT_EQ(asked, std::vector<std::string>{"/files/" + served + "c/c.txt"});
    EXPECT_FLOAT_EQ(events.back().percentByFile, 100);
    // This also shows that gone.txt, which 1.1 no longer lists, has left S, since extra files are
    // not allowed.
    expectInstalled(v11);
    EXPECT_FALSE(fs::exists(root + "storage.old"));
    EXPECT_FALSE(fs::exists(root + "storage.staging"));
    EXPECT_EQ(manager->getLocalManifest()->getVersion(), "1.1");
    // The remote manifest has become the local one, so there is no remote one left.
    EXPECT_EQ(manager->getRemoteManifest(), nullptr);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), storage);

    // Done: nothing more to fetch, and a new manager starts from the cached 1.1.
    events.clear();
    manager->downloadFailedAssets();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(makeManager(builtIn(v10))->getLocalManifest()->getVersion(), "1.1");
}

TEST_F(NetworkAssetsManagerExTest, AFileWithOtherBytesThanItsDigestIsRefused)
{
    install(v10);
    // The manifest has the digest of "b two" while the server sends "b tampered". The transfer
    // itself succeeds, so it is the digest check that must refuse the file.
    serve(v11, {}, {{"b.txt", "b tampered"}});
    AssetsManagerEx* manager = makeManager(builtIn(v10));
    manager->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_INCOMPLETE));
    const auto failed = std::find_if(events.begin(), events.end(), [](const SeenEvent& e) {
        return e.code == Code::ASSET_FAILED;
    });
    ASSERT_NE(failed, events.end());
    EXPECT_EQ(failed->assetId, "b.txt");
    EXPECT_EQ(failed->message.rfind("File does not match its digest: ", 0), 0u) << failed->message;
    expectInstalled(v10);
}

TEST_F(NetworkAssetsManagerExTest, ASwapCutShortIsFinishedOrUndoneByTheNextManager)
{
    // The stops cut the swap on either side of its first rename. After that rename the next
    // manager has to finish the swap, and S becomes 1.1. Before it, S has not been touched and
    // stays 1.0.
    for (AssetsManagerEx::SwapStop stop : {AssetsManagerEx::SwapStop::AFTER_FIRST_RENAME,
                                           AssetsManagerEx::SwapStop::BEFORE_FIRST_RENAME})
    {
        const bool afterFirst = stop == AssetsManagerEx::SwapStop::AFTER_FIRST_RENAME;
        SCOPED_TRACE(afterFirst ? "after the first rename" : "before it");
        // Both rounds use the same folders. Without this, the second would start with 1.1 already
        // installed by the first.
        fs::remove_all(storage);
        fs::remove_all(root + "storage.staging");
        install(v10);
        serve(v11);
        events.clear();
        AssetsManagerEx::setSwapStopForTesting(stop);
        makeManager(builtIn(v10))->update();
        // A swap that is cut short is reported as UPDATE_INCOMPLETE, although the files had all
        // arrived.
        ASSERT_TRUE(waitFor(Code::UPDATE_INCOMPLETE));
        // Reset here so that the next manager, and its own update, run without the stop.
        AssetsManagerEx::setSwapStopForTesting(AssetsManagerEx::SwapStop::NONE);

        const size_t before = server->requests().size();
        // Making the manager is enough to settle the swap: the checks below follow without
        // update() or a frame.
        AssetsManagerEx* next = makeManager(builtIn(v10));
        EXPECT_FALSE(fs::exists(root + "storage.old"));
        // A finished swap leaves no staging folder; an undone one keeps what it had verified.
        EXPECT_EQ(fs::exists(root + "storage.staging"), !afterFirst);
        expectInstalled(afterFirst ? v11 : v10);
        EXPECT_EQ(next->getLocalManifest()->getVersion(), afterFirst ? "1.1" : "1.0");
        if (!afterFirst)
        {
            // The verified files in staging are not asked for again.
            events.clear();
            next->update();
            ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
            expectInstalled(v11);
            EXPECT_FALSE(fs::exists(root + "storage.staging"));
            // The count was taken before the second manager was made, so the requests from there
            // on are its own. The manifest is the one thing it may ask for.
            for (size_t i = before; i < server->requests().size(); ++i)
                EXPECT_EQ(server->requests()[i].path, "/files/" + served + "project.manifest");
        }
    }
}

TEST_F(NetworkAssetsManagerExTest, ArchivesUnpackIntoTheNewVersion)
{
    install(v10);
    Version withArchives = v11;
    const std::string folder = servedFolder + "/" + served;
    // The archive is made right in the served folder, and its bytes are then read back so that the
    // manifest carries the matching digest.
    makeZip(folder + "pack/good.zip", {{"inner/deep.txt", "deep"}});
    withArchives.files["pack/good.zip"] = bytesOf(folder + "pack/good.zip");
    withArchives.archives = {"pack/good.zip"};
    // This key leads out of S. The asset is left out but the manifest is still accepted: the three
    // changed files of 1.1 and the archive make up the 4 in the start message.
    withArchives.files["../evil.lua"] = "os.exit()";
    serve(withArchives);
    AssetsManagerEx* manager = makeManager(builtIn(v10));
    manager->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
    // The entries land beside the archive, in pack/, and the archive itself does not stay.
    EXPECT_EQ(bytesOf(storage + "pack/inner/deep.txt"), "deep");
    EXPECT_FALSE(fs::exists(storage + "pack/good.zip"));
    // The asset that would leave S is neither fetched nor counted.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const SeenEvent& e) {
        return e.message == "Start to update 4 files from remote package.";
    }));
    // This is where storage/../evil.lua would have ended up.
    EXPECT_FALSE(fs::exists(root + "evil.lua"));
}

// An update that cannot be put together whole is not installed at all: S stays as it was, byte for
// byte, no UPDATE_DONE is raised, nothing stays staged, and the next start installs a good one.
TEST_F(NetworkAssetsManagerExTest, AnUpdateThatCannotBeInstalledWholeLeavesTheStorageAsItWas)
{
    struct Case
    {
        const char* what;
        // zipfile statements for the package "pack.zip", or empty for a plain file "big.bin".
        const char* package;
        // Files may grow to 2 MiB at most while the update runs, as on a disk that fills up.
        bool sizeLimit;
    };
    const std::vector<Case> cases = {
        {"an entry leaving the folder after a good one",
         "z.writestr('ok.txt', 'ok'); z.writestr('../escaped.txt', 'x')", false},
        {"a file, then a file inside it", "z.writestr('file', 'f'); z.writestr('file/x', 'x')",
         false},
        {"a link entry",
         "i = zipfile.ZipInfo('link'); i.create_system = 3; i.external_attr = 0o120777 << 16\n"
         "z.writestr(i, '/etc/passwd')",
         false},
        {"names that differ in case only",
         "z.writestr('Notes.txt', 'a'); z.writestr('NOTES.txt', 'b')", false},
        {"a package unpacking past the disk's room",
         "z.writestr(zipfile.ZipInfo('big.bin'), bytes(4 << 20), zipfile.ZIP_DEFLATED)", true},
        {"a file past the disk's room", "", true},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.what);
        fs::remove_all(root);
        install(v10);
        // Taken before the update, so that the later comparison finds entries that were changed,
        // added or removed.
        const std::map<std::string, std::string> before = test::treeOf(storage);
        const std::string folder = servedFolder + "/" + served;
        // The bad version is 1.0 plus one asset. The other files are in S already, so a failure
        // can be put down to that asset.
        Version bad = v10;
        bad.version = "1.1";
        if (*tested.package != '\0')
        {
            test::makeZipWith(folder + "pack.zip", tested.package);
            bad.files["pack.zip"] = bytesOf(folder + "pack.zip");
            bad.archives = {"pack.zip"};
        }
        else
        {
            // 4 MiB against a limit of 2 MiB: writing has to fail part of the way through.
            bad.files["big.bin"] = std::string(4 << 20, 'b');
        }
        serve(bad);
        events.clear();
        {
            // The limit ends with this block, so it does not hold for the checks and the good
            // update that follow.
            test::FileSizeLimit limit(tested.sizeLimit ? 2 << 20 : 0);
            makeManager(builtIn(v10))->update();
            ASSERT_TRUE(waitFor(Code::UPDATE_INCOMPLETE));
        }
        EXPECT_FALSE(seen(Code::UPDATE_DONE));
        EXPECT_EQ(test::treeOf(storage), before);
        // After a failed download the staging folder stays for a retry. After a failed
        // installation it goes, and the next manager starts afresh.
        EXPECT_FALSE(fs::exists(root + "storage.staging"));
        // This is where '../escaped.txt' would land if it were unpacked from the top of a folder
        // beside storage.
        EXPECT_FALSE(fs::exists(root + "escaped.txt"));

        // The next start finds the installed version unchanged and installs the good one.
        Version good = bad;
        // The good version carries the same number, 1.1, so the failed try must not have left that
        // version marked as installed.
        good.archives.clear();
        good.files.erase("pack.zip");
        good.files["big.bin"] = "fits now";
        serve(good);
        events.clear();
        AssetsManagerEx* next = makeManager(builtIn(v10));
        EXPECT_EQ(next->getLocalManifest()->getVersion(), "1.0");
        next->update();
        ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
        expectInstalled(good);
    }
}

TEST_F(NetworkAssetsManagerExTest, AManifestWhosePathsCollideIsRefused)
{
    // The first pair would be one file on a file system that ignores case. The second needs d to
    // be a file and a folder at once.
    const std::pair<const char*, const char*> collisions[] = {
        {"Data/a.txt", "data/A.txt"},
        {"d", "d/e.txt"},
    };
    for (const auto& [first, second] : collisions)
    {
        SCOPED_TRACE(std::string(first) + " and " + second);
        fs::remove_all(root);
        install(v10);
        Version colliding = v10;
        colliding.version = "1.1";
        colliding.files[first] = "one";
        colliding.files[second] = "two";
        // Listed, never served: the manifest is refused before either is asked for.
        serve(colliding, {first, second});
        events.clear();
        const size_t asked = server->requests().size();
        makeManager(builtIn(v10))->update();
        ASSERT_TRUE(waitFor(Code::MANIFEST_PARSE_FAILED));
        // A few more frames, so that a batch started by mistake has time to show in the events and
        // requests.
        stepFrames(3);
        EXPECT_FALSE(seen(Code::NEW_VERSION_AVAILABLE));
        // Only the manifest itself was asked for.
        EXPECT_EQ(server->requests().size(), asked + 1);
        expectInstalled(v10);
    }
}

// The staging folder is the updater's own: a link standing there is removed, never followed.
TEST_F(NetworkAssetsManagerExTest, ALinkAtTheStagingPathIsNotFollowed)
{
    install(v10);
    serve(v11);
    const std::string elsewhere = root + "elsewhere/";
    putFile(elsewhere + "keep.txt", "mine");
    fs::create_directory_symlink(elsewhere, root + "storage.staging");
    makeManager(builtIn(v10))->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
    expectInstalled(v11);
    // Had the link served as the staging folder, renaming it into place would have made the
    // storage itself a link. The path has no slash at its end, because with one a link would be
    // followed and not reported.
    EXPECT_FALSE(fs::is_symlink(root + "storage"));
    // The file behind the link is still there and nothing was added beside it. treeOf puts the
    // kind of each entry in front, hence "file:".
    EXPECT_EQ(test::treeOf(elsewhere),
              (std::map<std::string, std::string>{{"keep.txt", "file:mine"}}));
}

// A cut update the next start finishes leaves no staging folder behind.
TEST_F(NetworkAssetsManagerExTest, AnUpdateResumedByTheNextStartLeavesNothingStaged)
{
    install(v10);
    serve(v11, {"c/c.txt"});
    makeManager(builtIn(v10))->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_INCOMPLETE));
    // The remote manifest is waiting in staging under this name, so there really is something for
    // the next manager to resume.
    ASSERT_TRUE(fs::exists(root + "storage.staging/project.manifest.temp"));
    serve(v11);
    events.clear();
    makeManager(builtIn(v10))->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
    // Frames after UPDATE_DONE, so that a staging folder made again late would be noticed.
    stepFrames(3);
    expectInstalled(v11);
    EXPECT_FALSE(fs::exists(root + "storage.staging"));
    EXPECT_FALSE(fs::exists(root + "storage.old"));
}

// A scene transition turns the dispatcher off: the manager's events wait for it, in order.
TEST_F(NetworkAssetsManagerExTest, EventsRaisedWhileTheDispatcherIsOffWaitForIt)
{
    // With this manifest, update() and checkUpdate() each fail at once, as in the test of the
    // manifest step. Each call therefore gives one known event without waiting for a download.
    AssetsManagerEx* manager = makeManager(builtIn(v10, ""));
    director->getEventDispatcher()->setEnabled(false);
    manager->update();
    manager->checkUpdate();
    // Frames that pass while the dispatcher is off must neither deliver the two events nor lose
    // them.
    stepFrames(2);
    EXPECT_TRUE(events.empty());
    director->getEventDispatcher()->setEnabled(true);
    stepFrames(1);
    EXPECT_EQ(codes({Code::MANIFEST_DOWNLOAD_FAILED, Code::NEW_VERSION_AVAILABLE}),
              (std::vector<Code>{Code::MANIFEST_DOWNLOAD_FAILED, Code::MANIFEST_DOWNLOAD_FAILED}));
    // Dispatched at once again.
    manager->checkUpdate();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(NetworkAssetsManagerExTest, ListenersHearOnlyTheirOwnManager)
{
    // Both managers have the same manifest and storage, so neither path could tell their events
    // apart. The event name has to.
    const std::string manifest = builtIn(v10, "");
    AssetsManagerEx* first = makeManager(manifest);
    AssetsManagerEx* second = makeManager(manifest);
    EXPECT_NE(first->getEventName(), second->getEventName());
    int cloneCalls = 0;
    auto* listener = EventListenerAssetsManagerEx::create(first, [&](EventAssetsManagerEx* event) {
        EXPECT_EQ(event->getAssetsManagerEx(), first);
        ++cloneCalls;
    });
    // The clone is registered and the original is not, so a call also shows that clone() carried
    // over the callback and the manager.
    EventListenerAssetsManagerEx* clone = listener->clone();
    director->getEventDispatcher()->addEventListenerWithFixedPriority(clone, 1);
    listeners.push_back(clone);
    second->update();
    EXPECT_EQ(cloneCalls, 0);
    first->update();
    EXPECT_EQ(cloneCalls, 1);
    // One event from each manager, collected by the listeners that makeManager added. The clone
    // has its own counter.
    EXPECT_EQ(events.size(), 2u);

    // Without a callback there is still a listener, but it reports itself as unavailable. Without
    // a manager there is none at all.
    auto* empty = EventListenerAssetsManagerEx::create(first, nullptr);
    EXPECT_FALSE(empty->checkAvailable());
    EXPECT_EQ(EventListenerAssetsManagerEx::create(nullptr, [](EventAssetsManagerEx*) {}), nullptr);

    // A manager made after another is freed does not take its name.
    const std::string oldName = second->getEventName();
    // The next manager may be given the same memory, so a name made from the address could come
    // back. The freed one also leaves the list, as TearDown would release it again.
    second->release();
    managers.erase(std::find(managers.begin(), managers.end(), second));
    auto* later = new AssetsManagerEx(manifest, storage);
    EXPECT_NE(later->getEventName(), oldName);
    later->release();
}

TEST_F(NetworkAssetsManagerExTest, AChunkedManifestReportsFinitePercents)
{
    AssetsManagerEx* manager =
        makeManager(builtIn(v10, server->url("/chunked?size=300000").c_str()));
    manager->update();
    ASSERT_TRUE(waitFor(Code::MANIFEST_PARSE_FAILED));
    for (const SeenEvent& e : events)
        EXPECT_TRUE(std::isfinite(e.percent));
}

// The remote manifest is read on a worker: the frames between its transfer and its reading must
// neither start a second reading nor free the manager under it.
TEST_F(NetworkAssetsManagerExTest, CallsWhileTheRemoteManifestIsReadStartOneBatch)
{
    install(v10);
    serve(v11);
    const std::string manifest = builtIn(v10);
    // MANIFEST_DOWNLOADED lasts from the end of the transfer until the main thread has the result
    // of the reading. Stopping there puts the calls that follow right into that gap.
    const auto stepUntilReading = [](AssetsManagerEx* manager) {
        return test::stepFramesUntil(
            [&] { return manager->getState() == State::MANIFEST_DOWNLOADED; });
    };

    AssetsManagerEx* manager = makeManager(manifest);
    manager->checkUpdate();
    ASSERT_TRUE(stepUntilReading(manager));
    // Two calls in the gap on top of the check that is running. One NEW_VERSION_AVAILABLE and one
    // start message show that they joined it and started nothing of their own.
    manager->update();
    manager->update();
    ASSERT_TRUE(waitFor(Code::UPDATE_DONE));
    EXPECT_EQ(codes({Code::NEW_VERSION_AVAILABLE}).size(), 1u);
    const auto started = std::count_if(events.begin(), events.end(), [](const SeenEvent& e) {
        return e.message == "Start to update 3 files from remote package.";
    });
    EXPECT_EQ(started, 1);
    expectInstalled(v11);

    // Dropped by its owner while reading: it lives until the main thread has taken the result.
    events.clear();
    AssetsManagerEx* dropped = makeManager(manifest);
    dropped->checkUpdate();
    ASSERT_TRUE(stepUntilReading(dropped));
    // The test gives up its reference while the worker is still reading. The event still has to
    // arrive, and it is ALREADY_CURRENT because S has held 1.1 since the first part.
    dropped->release();
    managers.erase(std::find(managers.begin(), managers.end(), dropped));
    ASSERT_TRUE(waitFor(Code::ALREADY_CURRENT));
    expectInstalled(v11);
}

TEST(NetworkZipExtractorTest, ExtractsWithinTheFolderOnly)
{
    const std::string folder = test::temporaryPath("zip-extractor") + "/";
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> entries;
        bool extracted;
        std::string expectedFile;
    };
    // A bad entry makes the whole call return false, but ok.txt, unpacked before it, stays.
    // extract does not undo its work, so a caller must not use the folder after a failure.
    // Absolute paths and paths that climb with backslashes are refused as well.
    const std::vector<Case> cases = {
        {{{"a/b/c.txt", "c"}}, true, "out/a/b/c.txt"},
        {{{"ok.txt", "ok"}, {"../x.txt", "x"}}, false, "out/ok.txt"},
        {{{"/abs.txt", "x"}}, false, ""},
        {{{"a\\\\..\\\\..\\\\x.txt", "x"}}, false, ""},
    };
    for (const Case& tested : cases)
    {
        fs::remove_all(folder);
        fs::create_directories(folder + "out");
        makeZip(folder + "t.zip", tested.entries);
        // The last entry names the case, as it is the one that decides the result.
        SCOPED_TRACE(tested.entries.back().first);
        EXPECT_EQ(ZipExtractor::extract(folder + "t.zip", folder + "out/"), tested.extracted);
        if (!tested.expectedFile.empty())
            EXPECT_TRUE(fs::exists(folder + tested.expectedFile));
        // Looks through the folder above out/ too, where an entry such as ../x.txt would land.
        for (const auto& [name, bytes] : contentsOf(folder))
            EXPECT_TRUE(name == "t.zip" || name.rfind("out/", 0) == 0) << name;
    }
    // Not a zip at all, and an existing file replaced rather than written through.
    putFile(folder + "junk.zip", "not a zip");
    EXPECT_FALSE(ZipExtractor::extract(folder + "junk.zip", folder + "out/"));
    putFile(folder + "installed.txt", "old");
    fs::remove(folder + "out/a.txt");
    // Both names now lead to the same file. Writing into out/a.txt would change installed.txt as
    // well, so extract has to put a new file in its place. The name must be free before the link
    // is made, hence the remove.
    fs::create_hard_link(folder + "installed.txt", folder + "out/a.txt");
    makeZip(folder + "t.zip", {{"a.txt", "new"}});
    EXPECT_TRUE(ZipExtractor::extract(folder + "t.zip", folder + "out/"));
    EXPECT_EQ(bytesOf(folder + "out/a.txt"), "new");
    EXPECT_EQ(bytesOf(folder + "installed.txt"), "old");
}

} // namespace
} // namespace kite
