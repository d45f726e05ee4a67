#include "kite/network/AssetsManager.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/UserDefault.h"
#include "tests/network/NetworkTestFiles.h"
#include "tests/network/ServedFolderTest.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SilentListener.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace kite {
namespace {

namespace fs = std::filesystem;
using extension::AssetsManager;
using extension::AssetsManagerError;
using test::bytesOf;
using test::contentsOf;
using test::makeZip;
using test::putFile;
using test::SilentListener;

// What a delegate was told, in order.
struct Notices : extension::AssetsManagerDelegateProtocol
{
    void onError(AssetsManagerError code) override { errors.push_back(static_cast<int>(code)); }
    void onProgress(int percent) override { percents.push_back(percent); }
    void onSuccess() override { ++successes; }
    bool ended() const { return !errors.empty() || successes > 0; }

    std::vector<int> errors;
    std::vector<int> percents;
    int successes = 0;
};

// A game whose installed files sit in a storage folder, and a server with a version file and a
// package (zip files written by each test into its own served folder).
class NetworkAssetsManagerTest : public test::ServedFolderTest
{
protected:
    static void SetUpTestSuite() { startServing("package-manager-served"); }

    void SetUp() override
    {
        ServedFolderTest::SetUp();
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        root = test::temporaryPath("package-manager-" + name) + "/";
        fs::remove_all(root);
        fs::create_directories(root);
        storage = root + "storage/";
        served = name + "/";
        fs::remove_all(servedFolder + "/" + served);
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
    }

    void TearDown() override
    {
        for (AssetsManager* manager : managers)
        {
            // The tests' delegates lived in their bodies and are gone now. The last notices run
            // before the fixture goes.
            manager->setDelegate(nullptr);
            EXPECT_TRUE(test::stepFramesUntil([manager] { return settled(manager); }));
            manager->release();
        }
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        ServedFolderTest::TearDown();
    }

    std::string url(const std::string& file) const
    {
        return server->url("/files/" + served + file);
    }

    // Serves `version` as the version file and a package of `entries`.
    void serve(const std::string& version,
               const std::vector<std::pair<std::string, std::string>>& entries)
    {
        putFile(servedFolder + "/" + served + "version.txt", version);
        makeZip(servedFolder + "/" + served + "package.zip", entries);
    }

    // A manager told nothing yet of this package URL, reporting to `notices`.
    AssetsManager* makeManager(Notices& notices, const std::string& packageUrl,
                               const std::string& versionUrl, const std::string& storagePath)
    {
        auto* manager =
            new AssetsManager(packageUrl.c_str(), versionUrl.c_str(), storagePath.c_str());
        managers.push_back(manager);
        manager->deleteVersion();
        forget(manager, AssetsManager::kDownloadedVersionPrefix);
        manager->setDelegate(&notices);
        return manager;
    }

    AssetsManager* makeManager(Notices& notices)
    {
        return makeManager(notices, url("package.zip"), url("version.txt"), storage);
    }

    // Whether the manager's update and notices are over: each notice waiting for the main thread,
    // and the worker, hold the manager, which the test alone holds then.
    static bool settled(AssetsManager* manager) { return manager->getReferenceCount() == 1; }

    static void forget(AssetsManager* manager, const char* prefix)
    {
        UserDefault::getInstance()->setStringForKey(manager->makeHashedKey(prefix).c_str(), "");
    }

    static std::string stored(AssetsManager* manager, const char* prefix)
    {
        return UserDefault::getInstance()->getStringForKey(manager->makeHashedKey(prefix).c_str());
    }

    size_t requestsFor(const std::string& file) const
    {
        size_t count = 0;
        for (const auto& request : server->requests())
            count += request.path.rfind("/files/" + served + file, 0) == 0;
        return count;
    }

    std::string root, storage, served;
    std::vector<std::string> savedSearchPaths;
    std::vector<AssetsManager*> managers;
};

// The manager holds a plain delegate without counting it, so it must not look at it once it is
// replaced or when the manager goes: the caller may have destroyed it first.
TEST(NetworkAssetsManagerBasicsTest, APlainDelegateMayGoFirst)
{
    auto* manager = new AssetsManager("p.zip", "v", "folder");
    auto first = std::make_unique<Notices>();
    manager->setDelegate(first.get());
    first.reset();
    Notices second;
    manager->setDelegate(&second);
    EXPECT_EQ(manager->getDelegate(), &second);
    auto last = std::make_unique<Notices>();
    manager->setDelegate(last.get());
    last.reset();
    manager->release();
}

TEST(NetworkAssetsManagerBasicsTest, PathsUrlsAndKeys)
{
    AssetsManager bare;
    EXPECT_STREQ(bare.getPackageUrl(), "");
    EXPECT_STREQ(bare.getVersionFileUrl(), "");
    EXPECT_STREQ(bare.getStoragePath(), "");
    AssetsManager slashed("p.zip", "v", "folder");
    EXPECT_STREQ(slashed.getStoragePath(), "folder/");
    slashed.setStoragePath("");
    EXPECT_STREQ(slashed.getStoragePath(), "");
    slashed.setStoragePath("other/");
    EXPECT_STREQ(slashed.getStoragePath(), "other/");

    // Written by earlier runs and found again: a change of hash would lose every installed version.
    AssetsManager fixed("http://127.0.0.1/game/package.zip", "", "");
    EXPECT_EQ(fixed.makeHashedKey(AssetsManager::kCurrentVersionPrefix),
              "current-version-code2620858025670616948");
    EXPECT_EQ(fixed.makeHashedKey(AssetsManager::kDownloadedVersionPrefix),
              "downloaded-version-code2620858025670616948");
}

TEST_F(NetworkAssetsManagerTest, UpdatesThatCannotStartSayNothing)
{
    serve("1.1", {{"a.txt", "a"}});
    struct Case
    {
        std::string packageUrl, versionUrl, storagePath;
    };
    // Without a storage folder the package would be unpacked into the folder the game runs from.
    const std::vector<Case> cases = {
        {"", url("version.txt"), storage},
        {url("package.zip"), "", storage},
        {url("package.bin"), url("version.txt"), storage},
        {url("package.zip"), url("version.txt"), ""},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.packageUrl + " / " + tested.versionUrl + " / " + tested.storagePath);
        Notices notices;
        AssetsManager* manager =
            makeManager(notices, tested.packageUrl, tested.versionUrl, tested.storagePath);
        manager->update();
        EXPECT_FALSE(manager->isUpdating());
        EXPECT_TRUE(settled(manager));
        EXPECT_FALSE(notices.ended());
    }
    EXPECT_EQ(requestsFor(""), 0u);
}

TEST_F(NetworkAssetsManagerTest, APackageInstallsAllAtOnceAndComesFirstInTheSearchPaths)
{
    // Files in folders that have no entries of their own; a query after ".zip".
    serve("1.1", {{"a.txt", "a new"}, {"deep/er/b.txt", "b"}});
    putFile(storage + "a.txt", "a old");
    putFile(storage + "kept.txt", "kept");
    Notices notices;
    AssetsManager* manager =
        makeManager(notices, url("package.zip?v=2"), url("version.txt"), storage);
    manager->update();
    // Every notice comes on a later frame.
    EXPECT_FALSE(notices.ended());
    ASSERT_TRUE(test::stepFramesUntil([&] { return notices.ended(); }));
    EXPECT_TRUE(notices.errors.empty());
    EXPECT_EQ(notices.successes, 1);
    ASSERT_FALSE(notices.percents.empty());
    EXPECT_GE(notices.percents.front(), 1);
    EXPECT_EQ(notices.percents.back(), 100);
    EXPECT_EQ(contentsOf(storage),
              (std::map<std::string, std::string>{
                  {"a.txt", "a new"}, {"deep/er/b.txt", "b"}, {"kept.txt", "kept"}}));
    EXPECT_EQ(manager->getVersion(), "1.1");
    EXPECT_EQ(stored(manager, AssetsManager::kDownloadedVersionPrefix), "");
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), storage);
    EXPECT_FALSE(fs::exists(root + "storage.staging"));
    EXPECT_FALSE(fs::exists(root + "storage.old"));

    // "1.1\n" is not "1.1": a new version. The same text: nothing to do, the storage folder first.
    struct Case
    {
        const char* versionText;
        bool isNew;
    };
    for (const Case& tested : {Case{"1.1\n", true}, Case{"1.1", false}})
    {
        putFile(servedFolder + "/" + served + "version.txt", tested.versionText);
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        Notices again;
        manager->setDelegate(&again);
        EXPECT_EQ(manager->checkUpdate(), tested.isNew);
        EXPECT_TRUE(test::stepFramesUntil([&] { return settled(manager); }));
        EXPECT_EQ(again.errors, tested.isNew ? std::vector<int>{} : std::vector<int>{2});
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front() == storage, !tested.isNew);
    }
}

TEST_F(NetworkAssetsManagerTest, AFailedUpdateLeavesTheInstalledVersionAsItWas)
{
    putFile(storage + "a.txt", "installed");
    putFile(root + "plain-file", "not a folder");
    const std::string folder = servedFolder + "/" + served;
    makeZip(folder + "escape.zip", {{"fine.txt", "x"}, {"../x.txt", "x"}});
    makeZip(folder + "absolute.zip", {{"fine.txt", "x"}, {"/tmp/abs.txt", "x"}});
    // Stored bytes changed after the CRC was taken.
    makeZip(folder + "crc.zip", {{"fine.txt", "x"}, {"a.txt", "CRCCRCCRC"}});
    std::string crc = bytesOf(folder + "crc.zip");
    crc.replace(crc.find("CRCCRCCRC"), 9, "CRCCRCCRX");
    putFile(folder + "crc.zip", crc);
    test::makeZipWith(folder + "link.zip",
                      "i = zipfile.ZipInfo('link'); i.create_system = 3\n"
                      "i.external_attr = 0o120777 << 16; z.writestr(i, '/etc/passwd')");
    test::makeZipWith(folder + "case.zip", "z.writestr('a.txt', 'x'); z.writestr('A.TXT', 'y')");
    test::makeZipWith(folder + "nested.zip", "z.writestr('f', 'x'); z.writestr('f/x', 'y')");
    test::makeZipWith(
        folder + "big.zip",
        "z.writestr(zipfile.ZipInfo('big.bin'), bytes(4 << 20), zipfile.ZIP_DEFLATED)");
    putFile(folder + "version.txt", "2.0");

    struct Case
    {
        const char* name;
        std::string packageUrl, versionUrl, storagePath;
        int error;
        // Files may grow to 2 MiB at most while it runs, as on a disk that fills up.
        bool sizeLimit = false;
    };
    const std::vector<Case> cases = {
        {"version file missing", url("package.zip"), url("missing.txt"), storage, 1},
        {"package missing", url("missing.zip"), url("version.txt"), storage, 1},
        {"storage is a file", url("escape.zip"), url("version.txt"), root + "plain-file", 0},
        {"entry leaving the folder", url("escape.zip"), url("version.txt"), storage, 3},
        {"absolute entry", url("absolute.zip"), url("version.txt"), storage, 3},
        {"CRC mismatch", url("crc.zip"), url("version.txt"), storage, 3},
        {"link entry", url("link.zip"), url("version.txt"), storage, 3},
        {"names that differ in case only", url("case.zip"), url("version.txt"), storage, 3},
        {"a file, then a file inside it", url("nested.zip"), url("version.txt"), storage, 3},
        {"past the disk's room", url("big.zip"), url("version.txt"), storage, 3, true},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.name);
        const std::map<std::string, std::string> before = test::treeOf(root);
        Notices notices;
        AssetsManager* manager =
            makeManager(notices, tested.packageUrl, tested.versionUrl, tested.storagePath);
        test::FileSizeLimit limit(tested.sizeLimit ? 2 << 20 : 0);
        manager->update();
        ASSERT_TRUE(test::stepFramesUntil([&] { return notices.ended() && settled(manager); }));
        EXPECT_EQ(notices.errors, std::vector<int>{tested.error});
        EXPECT_EQ(notices.successes, 0);
        EXPECT_EQ(manager->getVersion(), "");
        EXPECT_EQ(stored(manager, AssetsManager::kDownloadedVersionPrefix), "");
        // Nothing of the package in use, beside it, or left over.
        EXPECT_EQ(test::treeOf(root), before);
        EXPECT_FALSE(fs::exists("/tmp/abs.txt"));
    }
}

TEST_F(NetworkAssetsManagerTest, ADownloadedPackageIsInstalledWithoutAskingAgain)
{
    serve("3.0", {{"b.txt", "from the package"}});
    Notices notices;
    AssetsManager* manager = makeManager(notices);
    fs::create_directories(storage);
    fs::copy_file(servedFolder + "/" + served + "package.zip",
                  storage + AssetsManager::kTemporaryPackageName);
    UserDefault::getInstance()->setStringForKey(
        manager->makeHashedKey(AssetsManager::kDownloadedVersionPrefix).c_str(), "3.0");
    manager->update();
    ASSERT_TRUE(test::stepFramesUntil([&] { return notices.ended(); }));
    EXPECT_EQ(notices.successes, 1);
    EXPECT_EQ(requestsFor("package.zip"), 0u);
    EXPECT_EQ(bytesOf(storage + "b.txt"), "from the package");
    EXPECT_FALSE(fs::exists(storage + AssetsManager::kTemporaryPackageName));
}

TEST_F(NetworkAssetsManagerTest, OneUpdateAtATimeAndEachManagerItsOwnPercents)
{
    serve("1.0", {{"a.txt", "a"}});
    Notices slowNotices;
    AssetsManager* slow =
        makeManager(slowNotices, url("package.zip?ms=400"), url("version.txt"), storage);
    slow->update();
    slow->update();
    EXPECT_EQ(requestsFor("version.txt"), 1u);
    ASSERT_TRUE(test::stepFramesUntil([&] { return slowNotices.ended(); }));
    EXPECT_EQ(slowNotices.successes, 1);

    // Two packages dripping at once (not zips: they end in error 3 once fetched).
    Notices first, second;
    const std::string drip = server->url("/drip?size=200000&ms=600&package=.zip");
    AssetsManager* one = makeManager(first, drip + "&n=1", url("version.txt"), root + "one");
    AssetsManager* two = makeManager(second, drip + "&n=2", url("version.txt"), root + "two");
    one->update();
    two->update();
    ASSERT_TRUE(test::stepFramesUntil([&] { return first.ended() && second.ended(); }));
    for (const Notices* notices : {&first, &second})
    {
        ASSERT_FALSE(notices->percents.empty());
        EXPECT_GE(notices->percents.front(), 1);
        EXPECT_EQ(notices->percents.back(), 100);
        EXPECT_EQ(notices->errors, std::vector<int>{3});
    }
}

TEST_F(NetworkAssetsManagerTest, AManagerDroppedDuringItsUpdateStillReports)
{
    serve("1.0", {{"a.txt", "a"}});
    std::vector<int> percents;
    int successes = 0;
    AssetsManager* dropped = AssetsManager::create(
        url("package.zip?ms=300").c_str(), url("version.txt").c_str(), storage.c_str(), nullptr,
        [&](int percent) { percents.push_back(percent); }, [&] { ++successes; });
    dropped->deleteVersion();
    dropped->update();
    // Its only owner was the autorelease pool, drained by the next frame.
    ASSERT_TRUE(test::stepFramesUntil([&] { return successes > 0; }));
    EXPECT_FALSE(percents.empty());
    EXPECT_EQ(bytesOf(storage + "a.txt"), "a");
}

TEST_F(NetworkAssetsManagerTest, ACheckAgainstASilentServerEndsInSeconds)
{
    // Each check ends when the manager's own limit for that silence runs out: not before it, and
    // not after curl's defaults (300 s to connect, no limit on a silent reply). Measured in those
    // limits, within ten of them however busy the machine.
    struct Case
    {
        const char* name;
        bool acceptQueueFull;
        double limitSeconds;
    };
    for (const Case& tested : {Case{"never connects", true, AssetsManager::kDefaultConnectSeconds},
                               Case{"never answers", false, AssetsManager::kLowSpeedSeconds}})
    {
        SCOPED_TRACE(tested.name);
        SilentListener silent(tested.acceptQueueFull);
        Notices notices;
        AssetsManager* manager =
            makeManager(notices, url("package.zip"), silent.url("http", "/version.txt"), storage);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(manager->checkUpdate());
        const double limits =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
            / tested.limitSeconds;
        EXPECT_GE(limits, 0.8);
        EXPECT_LT(limits, 10);
        ASSERT_TRUE(test::stepFramesUntil([&] { return notices.ended(); }, test::Frames{10}));
        EXPECT_EQ(notices.errors, std::vector<int>{1});
    }
}

} // namespace
} // namespace kite
