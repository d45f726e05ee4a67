#include "kite/network/Downloader.h"
#include "kite/network/FileDigest.h"
#include "kite/network/Manifest.h"
#include "tests/network/NetworkTestFiles.h"
#include "tests/network/ServedFolderTest.h"
#include "tests/support/FrameWait.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TemporaryPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

namespace kite {
namespace {

using extension::Downloader;
using extension::FileDigest;
using test::bytesOf;
using test::md5Of;
using test::putFile;
using Code = Downloader::ErrorCode;

bool onDisk(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// One report as the owner saw it, with what the disk held at that moment.
struct Report
{
    enum Kind
    {
        PROGRESS,
        SUCCESS,
        ERROR
    } kind;
    std::string id, url, path;
    Code code = Code::EASY_ERROR;
    int curle = 0;
    std::string message;
    double total = 0, downloaded = 0;
    bool onMainThread = false;
    bool finalThere = false, temporaryThere = false;
};

// The files the server hands out, written once for the suite: "source.bin" (100 000 bytes that
// differ from place to place), "small.txt", and "fNN.txt" for NN from 00 to 44.
class DownloaderTest : public test::ServedFolderTest
{
protected:
    static void SetUpTestSuite()
    {
        startServing("downloader-served");
        source.clear();
        for (int i = 0; i < 100000; ++i)
            source += static_cast<char>((i * 7919 + i / 251) & 0xff);
        putFile(servedFolder + "/source.bin", source);
        putFile(servedFolder + "/small.txt", "small file");
        for (int i = 0; i < 45; ++i)
            putFile(servedFolder + "/f" + twoDigits(i) + ".txt", "file " + std::to_string(i));
    }

    void SetUp() override
    {
        ServedFolderTest::SetUp();
        folder = test::temporaryPath("downloads-" + testName()) + "/";
        std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
        downloader = std::make_shared<Downloader>();
        listen(*downloader);
    }

    void TearDown() override
    {
        // A run's thread holds the downloader until it has queued its last report, which lets the
        // run's hold on the scheduler go. Those are taken here, while the Director still ticks:
        // queued after its end, they would never run and the scheduler would leak.
        std::weak_ptr<Downloader> running = downloader;
        downloader.reset();
        EXPECT_TRUE(test::stepFramesUntil([&] { return running.expired(); }));
        stepFrames(1);
        DirectorFixture::TearDown();
    }

    void listen(Downloader& target)
    {
        const auto mainThread = std::this_thread::get_id();
        auto reports = this->reports;
        target.progressCallback = [reports, mainThread](double total, double downloaded,
                                                        const std::string& url,
                                                        const std::string& id) {
            Report report{Report::PROGRESS, id, url};
            report.total = total;
            report.downloaded = downloaded;
            report.onMainThread = std::this_thread::get_id() == mainThread;
            reports->push_back(report);
        };
        target.successCallback = [reports, mainThread](const std::string& url,
                                                       const std::string& path,
                                                       const std::string& id) {
            Report report{Report::SUCCESS, id, url, path};
            report.onMainThread = std::this_thread::get_id() == mainThread;
            report.finalThere = onDisk(path);
            report.temporaryThere = onDisk(path + ".temp");
            reports->push_back(report);
        };
        target.errorCallback = [reports, mainThread](const Downloader::Error& error) {
            Report report{Report::ERROR, error.id};
            report.code = error.code;
            report.curle = error.curleCode;
            report.message = error.message;
            report.onMainThread = std::this_thread::get_id() == mainThread;
            reports->push_back(report);
        };
    }

    static std::string twoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

    // Steps frames until a success report for `id` (a batch id, or a file's) or an error for it.
    bool waitFor(const std::string& id)
    {
        return test::stepFramesUntil([&] {
            return std::any_of(reports->begin(), reports->end(), [&](const Report& report) {
                return report.id == id && report.kind != Report::PROGRESS;
            });
        });
    }

    // The last success or error report of an id.
    const Report* outcome(const std::string& id) const
    {
        const Report* found = nullptr;
        for (const Report& report : *reports)
        {
            if (report.id == id && report.kind != Report::PROGRESS)
                found = &report;
        }
        return found;
    }

    Downloader::DownloadUnit unit(const std::string& id, const std::string& route,
                                  const std::string& name, bool resume = false,
                                  const std::string& digest = "")
    {
        return {server->url(route), folder + name, id, resume, digest};
    }

    std::vector<test::LocalServer::LoggedRequest> requestsSince(size_t start) const
    {
        std::vector<test::LocalServer::LoggedRequest> all = server->requests();
        return {all.begin() + std::min(start, all.size()), all.end()};
    }

    void expectAllOnMainThread() const
    {
        for (const Report& report : *reports)
            EXPECT_TRUE(report.onMainThread) << report.id;
    }

    static std::string source;

    std::string folder;
    std::shared_ptr<Downloader> downloader;
    std::shared_ptr<std::vector<Report>> reports = std::make_shared<std::vector<Report>>();
};

std::string DownloaderTest::source;

TEST_F(DownloaderTest, AStoragePathWithoutAFolderFailsAtOnceAndOpensNoFile)
{
    const size_t before = server->requests().size();
    downloader->downloadAsync(server->url("/files/small.txt"), "no-folder.txt", "single");
    // Reported before the call returns, on the calling thread.
    ASSERT_NE(outcome("single"), nullptr);
    EXPECT_EQ(outcome("single")->code, Code::INVALID_PATH);
    EXPECT_EQ(outcome("single")->message,
              "Invalid url or filename not exist error: " + server->url("/files/small.txt"));

    Downloader::DownloadUnits units = {
        {"unit", {server->url("/files/small.txt"), "no-folder.txt", "unit"}}};
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(waitFor("batch"));
    ASSERT_NE(outcome("unit"), nullptr);
    EXPECT_EQ(outcome("unit")->code, Code::INVALID_PATH);
    EXPECT_FALSE(onDisk("no-folder.txt.temp"));
    EXPECT_EQ(server->requests().size(), before);
    expectAllOnMainThread();
}

// The partial file is the downloader's own: a link standing at its path is not written through.
TEST_F(DownloaderTest, ALinkAtThePartialFilesPathIsNotFollowed)
{
    const std::string outside = folder + "outside.txt";
    putFile(outside, "kept");
    symlink(outside.c_str(), (folder + "small.txt.temp").c_str());
    downloader->downloadAsync(server->url("/files/small.txt"), folder + "small.txt", "single");
    ASSERT_NE(outcome("single"), nullptr);
    EXPECT_EQ(outcome("single")->code, Code::CANNOT_CREATE_FILE);
    EXPECT_EQ(bytesOf(outside), "kept");
    EXPECT_FALSE(onDisk(folder + "small.txt"));
}

TEST_F(DownloaderTest, APartialFileContinuesOnlyWhenTheServerSendsTheRest)
{
    struct Case
    {
        const char* name;
        const char* route;
        // The ".temp" file's content before the batch.
        std::string partial;
        bool withDigest;
        // The Range the transfer asks for ("" for none).
        const char* range;
        // What becomes of the file: its bytes equal the source, or it fails its digest.
        bool arrives;
    };
    const std::vector<Case> cases = {
        {"ranged", "/files/source.bin", source.substr(0, 1000), true, "bytes=1000-", true},
        {"no digest", "/files/source.bin", source.substr(0, 1000), false, "bytes=1000-", true},
        // The server sends the whole file: never appended to the partial one.
        {"ranges ignored", "/files-no-ranges/source.bin", source.substr(0, 1000), true, "", true},
        // A partial file longer than the file: the range is refused and the file fetched whole.
        {"longer", "/files/source.bin", source + std::string(500, 'x'), true, "bytes=100500-",
         true},
        // The earlier bytes count in the digest: a wrong start is caught.
        {"wrong start", "/files/source.bin", std::string(1000, '?'), true, "bytes=1000-", false},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.name);
        reports->clear();
        const std::string path = folder + "file.bin";
        std::remove(path.c_str());
        putFile(path + ".temp", tested.partial);
        const size_t before = server->requests().size();
        downloader->batchDownloadAsync({{"file", unit("file", tested.route, "file.bin", true,
                                                      tested.withDigest ? md5Of(source) : "")}},
                                       "batch");
        ASSERT_TRUE(waitFor("batch"));

        std::vector<std::string> ranges;
        for (const auto& request : requestsSince(before))
        {
            if (request.method == "GET")
                ranges.push_back(request.range);
        }
        ASSERT_FALSE(ranges.empty());
        EXPECT_EQ(ranges.front(), tested.range);
        ASSERT_NE(outcome("file"), nullptr);
        EXPECT_FALSE(onDisk(path + ".temp"));
        if (tested.arrives)
        {
            EXPECT_EQ(outcome("file")->kind, Report::SUCCESS) << outcome("file")->message;
            EXPECT_EQ(bytesOf(path), source);
        }
        else
        {
            EXPECT_EQ(outcome("file")->code, Code::DIGEST_MISMATCH);
            EXPECT_EQ(outcome("file")->message, "File does not match its digest: file");
            EXPECT_FALSE(onDisk(path));
        }
    }
    expectAllOnMainThread();
}

TEST_F(DownloaderTest, ABatchRunsInGroupsOfTwentyAndEndsAfterEveryFile)
{
    Downloader::DownloadUnits units;
    for (int i = 0; i < 45; ++i)
    {
        const std::string id = "f" + twoDigits(i);
        // Slow answers keep a whole group in flight together.
        units[id] = unit(id, "/files/" + id + ".txt?ms=150", id + ".txt");
    }
    const size_t before = server->requests().size();
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(waitFor("batch"));

    const auto requests = requestsSince(before);
    ASSERT_EQ(requests.size(), 45u);
    int most = 0;
    for (const auto& request : requests)
        most = std::max(most, request.inFlight);
    EXPECT_LE(most, 20);
    // The group's transfers overlap.
    EXPECT_GT(most, 5);

    // The files of each group, as the server saw them arrive, are all reported before any file of
    // the next group: no group starts before the one before it ended.
    std::vector<std::string> doneOrder;
    for (const Report& report : *reports)
    {
        if (report.kind == Report::SUCCESS && report.id != "batch")
            doneOrder.push_back(report.id);
    }
    ASSERT_EQ(doneOrder.size(), 45u);
    for (size_t start : {0u, 20u, 40u})
    {
        std::set<std::string> requested, reported;
        for (size_t i = start; i < std::min<size_t>(start + 20, 45); ++i)
        {
            requested.insert(requests[i].path.substr(7, 3));
            reported.insert(doneOrder[i]);
        }
        EXPECT_EQ(requested, reported) << "group from " << start;
    }
    // The batch's own report comes last, with an empty URL and path.
    const Report& last = reports->back();
    EXPECT_EQ(last.kind, Report::SUCCESS);
    EXPECT_EQ(last.id, "batch");
    EXPECT_EQ(last.url, "");
    EXPECT_EQ(last.path, "");
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(bytesOf(folder + "f" + twoDigits(i) + ".txt"), "file " + std::to_string(i));
    expectAllOnMainThread();
}

TEST_F(DownloaderTest, AnEmptyBatchSendsNothingAndSucceeds)
{
    const size_t before = server->requests().size();
    downloader->batchDownloadAsync({}, "empty");
    ASSERT_TRUE(waitFor("empty"));
    EXPECT_EQ(reports->size(), 1u);
    EXPECT_EQ(server->requests().size(), before);
}

TEST_F(DownloaderTest, EachFileOfABatchIsJudgedWhenItEnds)
{
    // Already there with its digest: never requested.
    putFile(folder + "there.txt", "small file");
    const std::string smallDigest = md5Of("small file");
    Downloader::DownloadUnits units = {
        {"whole", unit("whole", "/files/source.bin", "whole.bin", false, md5Of(source))},
        {"uppercase", unit("uppercase", "/files/small.txt", "upper.txt", false,
                           [&] {
                               std::string d = smallDigest;
                               for (char& c : d)
                                   c = std::toupper(c);
                               return d;
                           }())},
        // A body without a length.
        {"chunked", unit("chunked", "/chunked?size=10000", "chunked.txt")},
        {"missing", unit("missing", "/files/missing.txt", "missing.txt")},
        {"tampered", unit("tampered", "/files/small.txt", "tampered.txt", false, md5Of("other"))},
        {"there", unit("there", "/files/there-not-served.txt", "there.txt", false, smallDigest)},
        // The server closes before its Content-Length.
        {"cut", unit("cut", "/files/source.bin?cut=1000", "cut.bin", true, md5Of(source))},
        {"redirected", unit("redirected", "/redirect?to=/files/small.txt", "redirected.txt")},
        {"redirected thrice", unit("redirected thrice", "/redirect/chain/3", "thrice.txt")},
    };
    const size_t before = server->requests().size();
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(waitFor("batch"));

    struct Expected
    {
        const char* id;
        bool succeeds;
        Code code;
        int curle;
        // Whether the ".temp" file is left behind.
        bool keepsPartial;
    };
    const std::vector<Expected> expected = {
        {"whole", true, {}, 0, false},
        {"uppercase", true, {}, 0, false},
        {"chunked", true, {}, 0, false},
        {"there", true, {}, 0, false},
        {"redirected", true, {}, 0, false},
        {"missing", false, Code::EASY_ERROR, 22, true},
        {"tampered", false, Code::DIGEST_MISMATCH, 0, false},
        {"cut", false, Code::INCOMPLETE, 18, true},
        {"redirected thrice", false, Code::EASY_ERROR, 47, true},
    };
    for (const Expected& want : expected)
    {
        SCOPED_TRACE(want.id);
        const Report* got = outcome(want.id);
        ASSERT_NE(got, nullptr);
        const std::string path = units[want.id].storagePath;
        EXPECT_EQ(onDisk(path + ".temp"), want.keepsPartial);
        if (want.succeeds)
        {
            ASSERT_EQ(got->kind, Report::SUCCESS) << got->message;
            EXPECT_EQ(got->path, path);
            // Done means renamed: the success callback found the file and no ".temp".
            EXPECT_TRUE(got->finalThere);
            EXPECT_FALSE(got->temporaryThere);
            // The last count arrived, before the file was reported done.
            auto progress = std::find_if(reports->rbegin(), reports->rend(), [&](const Report& r) {
                return r.id == want.id && r.kind == Report::PROGRESS;
            });
            ASSERT_NE(progress, reports->rend());
            EXPECT_EQ(progress->downloaded, static_cast<double>(bytesOf(path).size()));
            EXPECT_LT(&*progress, got);
        }
        else
        {
            ASSERT_EQ(got->kind, Report::ERROR);
            EXPECT_EQ(got->code, want.code) << got->message;
            EXPECT_EQ(got->curle, want.curle);
            EXPECT_FALSE(onDisk(path));
        }
    }
    EXPECT_EQ(bytesOf(folder + "whole.bin"), source);
    EXPECT_EQ(bytesOf(folder + "chunked.txt"), std::string(10000, 'c'));
    EXPECT_EQ(bytesOf(folder + "redirected.txt"), "small file");
    EXPECT_EQ(bytesOf(folder + "cut.bin.temp"), source.substr(0, 1000));
    for (const auto& request : requestsSince(before))
        EXPECT_EQ(request.path.find("there-not-served"), std::string::npos);
    expectAllOnMainThread();

    // A later batch continues the cut file from where it stopped.
    reports->clear();
    const size_t second = server->requests().size();
    downloader->batchDownloadAsync(
        {{"cut", unit("cut", "/files/source.bin", "cut.bin", true, md5Of(source))}}, "again");
    ASSERT_TRUE(waitFor("again"));
    ASSERT_EQ(outcome("cut")->kind, Report::SUCCESS) << outcome("cut")->message;
    EXPECT_EQ(bytesOf(folder + "cut.bin"), source);
    EXPECT_EQ(requestsSince(second).back().range, "bytes=1000-");
}

TEST_F(DownloaderTest, ASingleDownloadStoresOnlyTheFileItWasSent)
{
    struct Case
    {
        const char* route;
        // The file's content, or null when the download fails with code 6 and this libcurl code.
        const char* content;
        int curle;
    };
    const std::vector<Case> cases = {
        {"/files/small.txt", "small file", 0},
        {"/redirect?to=/files/small.txt", "small file", 0},
        {"/redirect/chain/2", "end", 0},
        {"/redirect/chain/3", nullptr, 47},
        // A redirect without a target is not the file.
        {"/status/302?body=not-the-file", nullptr, 0},
        {"/files/missing.txt", nullptr, 22},
        {"/cut?length=100&send=10", nullptr, 18},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.route);
        reports->clear();
        const std::string path = folder + "single.txt";
        std::remove(path.c_str());
        downloader->downloadAsync(server->url(tested.route), path, "single");
        ASSERT_TRUE(waitFor("single"));
        const Report* got = outcome("single");
        EXPECT_FALSE(onDisk(path + ".temp"));
        if (tested.content != nullptr)
        {
            ASSERT_EQ(got->kind, Report::SUCCESS) << got->message;
            EXPECT_EQ(got->url, server->url(tested.route));
            EXPECT_TRUE(got->finalThere);
            EXPECT_EQ(bytesOf(path), tested.content);
        }
        else
        {
            ASSERT_EQ(got->kind, Report::ERROR);
            EXPECT_EQ(got->code, Code::EASY_ERROR);
            EXPECT_EQ(got->curle, tested.curle) << got->message;
            EXPECT_FALSE(onDisk(path));
        }
    }
    expectAllOnMainThread();
}

TEST_F(DownloaderTest, ReportsForAnOwnerThatLeftCallNothing)
{
    // Callbacks emptied while the transfers run.
    downloader->batchDownloadAsync({{"a", unit("a", "/files/small.txt", "a.txt")}}, "batch");
    downloader->errorCallback = nullptr;
    downloader->progressCallback = nullptr;
    downloader->successCallback = nullptr;
    // The downloader let go while its transfers run: their threads keep it until they end, and the
    // reports they queued run after it is gone.
    auto gone = std::make_shared<Downloader>();
    listen(*gone);
    gone->downloadAsync(server->url("/files/small.txt?ms=200"), folder + "b.txt", "b");
    gone->batchDownloadAsync({{"c", unit("c", "/files/small.txt?ms=200", "c.txt")}}, "gone batch");
    const std::weak_ptr<Downloader> watched = gone;
    gone.reset();
    ASSERT_TRUE(test::waitUntil([&] { return watched.expired(); }));
    EXPECT_TRUE(onDisk(folder + "b.txt") && onDisk(folder + "c.txt"));
    // The fixture's downloader, let go too, goes once its run has queued its last report.
    const std::weak_ptr<Downloader> running = downloader;
    downloader.reset();
    ASSERT_TRUE(test::stepFramesUntil([&] { return running.expired(); }));
    EXPECT_TRUE(onDisk(folder + "a.txt"));
    // Every report is queued now: the next frame runs them.
    stepFrames(2);
    EXPECT_TRUE(reports->empty());
}

// The manifests the tool writes drive a batch end to end: every file arrives, checked against
// its digest, where the manifest's folder says.
TEST_F(DownloaderTest, UnitsOfAManifestMadeByTheToolArriveChecked)
{
    const std::string made = folder + "made/";
    std::system(("mkdir -p '" + made + "sub' && cp '" + servedFolder + "/small.txt' '" + made
                 + "' && printf nested > '" + made + "sub/nested.txt'")
                    .c_str());
    const std::string tool = std::string(KITE_SOURCE_DIR) + "/tools/make-manifest/make_manifest.py";
    const std::string storage = folder + "storage/";
    ASSERT_EQ(std::system(
                  ("python3 '" + tool + "' zip '" + made + "sub' '" + made + "pack.zip'").c_str()),
              0);
    ASSERT_EQ(
        std::system(
            ("python3 '" + tool + "' '" + made + "' --package-url '" + server->url("/files/made")
             + "' --version 2 --group g=7 --compressed pack.zip" + " --out '" + storage + "'")
                .c_str()),
        0);
    // The server hands out its own folder: the made files go there too.
    std::system(
        ("rm -rf '" + servedFolder + "/made' && cp -r '" + made + "' '" + servedFolder + "/made'")
            .c_str());

    auto* manifest = new extension::Manifest(storage + "project.manifest");
    ASSERT_TRUE(manifest->isLoaded());
    EXPECT_EQ(manifest->getVersion(), "2");
    EXPECT_TRUE(manifest->getAssetMap().at("pack.zip").compressed);
    EXPECT_FALSE(manifest->getAssetMap().at("small.txt").compressed);
    auto* version = new extension::Manifest();
    version->loadVersionFile(storage + "version.manifest");
    EXPECT_TRUE(version->sameVersionAs(manifest));
    version->release();
    Downloader::DownloadUnits units;
    manifest->collectUnfinishedUnits(units);
    manifest->release();
    ASSERT_EQ(units.size(), 3u);
    std::system(("mkdir -p '" + storage + "sub'").c_str());
    downloader->batchDownloadAsync(units, "batch");
    ASSERT_TRUE(waitFor("batch"));
    for (const char* id : {"small.txt", "sub/nested.txt", "pack.zip"})
    {
        SCOPED_TRACE(id);
        ASSERT_NE(outcome(id), nullptr);
        EXPECT_EQ(outcome(id)->kind, Report::SUCCESS) << outcome(id)->message;
        EXPECT_EQ(bytesOf(storage + id), bytesOf(made + id));
    }
}

// The bytes (i * 31 + 7) mod 256, for i from 0.
std::string digestPattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + 7) & 0xff);
    return bytes;
}

// Digests fed in pieces, across the point where the hashing moves to its own thread and past the
// bytes that may wait for it, equal those of the whole.
TEST(NetworkFileDigestTest, PiecesHashAsTheWhole)
{
    struct Case
    {
        size_t size;
        size_t piece;
        const char* digest;
    };
    const std::vector<Case> cases = {
        {0, 1, "d41d8cd98f00b204e9800998ecf8427e"},
        {3, 1, "3b704fb2660febf62921a0caaa8de56b"},
        {FileDigest::kHashedInline + 1, 4096, "9ed9790f341fbe2bc3554c6f7b598cdb"},
        {40 << 20, 1 << 20, "57e141433d65a99c3247673934751baa"},
    };
    for (const Case& tested : cases)
    {
        SCOPED_TRACE(tested.size);
        const std::string bytes = digestPattern(tested.size);
        FileDigest digest;
        // A start that is thrown away, as when a file is fetched again from its first byte.
        digest.update("stale", 5);
        digest.reset();
        for (size_t at = 0; at < bytes.size(); at += tested.piece)
            digest.update(bytes.data() + at, std::min(tested.piece, bytes.size() - at));
        EXPECT_EQ(digest.hex(), tested.digest);
        EXPECT_TRUE(FileDigest::matches(digest.hex(), std::string(tested.digest)));
    }
    EXPECT_TRUE(FileDigest::matches("9ed9790f341fbe2bc3554c6f7b598cdb",
                                    "9ED9790F341FBE2BC3554C6F7B598CDB"));
    EXPECT_FALSE(
        FileDigest::matches("9ed9790f341fbe2bc3554c6f7b598cdb", "9ed9790f341fbe2bc3554c6f7b598cd"));
    EXPECT_FALSE(FileDigest::matches("", ""));
}

} // namespace
} // namespace kite
