// Bodies through HttpClient and files through the Downloader from the local server, beside the
// rate the curl command reaches from the same server in the same run.

#include "kite/network/AssetsManager.h"
#include "kite/network/AssetsManagerEx.h"
#include "kite/network/Downloader.h"
#include "kite/network/EventListenerAssetsManagerEx.h"
#include "kite/network/FileDigest.h"
#include "kite/network/HttpClient.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/NodeServices.h"
#include "bench/BenchLocalServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace kite;

constexpr long long kBodySize = 256LL << 20;

// The server, started once for the run.
// Bytes per second the curl command reaches for the same body, written to `output`.
double curlRate(const std::string& url, const std::string& written = "/dev/null")
{
    const std::string command = "curl -s -o '" + written + "' -w '%{speed_download}' '" + url + "'";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return 0;
    double rate = 0;
    if (std::fscanf(output, "%lf", &rate) != 1)
        rate = 0;
    pclose(output);
    return rate;
}

// The rate at which `name` received the run's bodies of kBodySize bytes in `seconds`, beside the
// curl command's rate for the same URL, written where `curlOutput` says.
void reportRateBesideCurl(benchmark::State& state, const std::string& name, double seconds,
                          const std::string& url, const std::string& curlOutput = "/dev/null")
{
    const double rate = static_cast<double>(kBodySize) * state.iterations() / seconds;
    const double commandRate = curlRate(url, curlOutput);
    state.counters[name + "_MiB_per_s"] = rate / (1 << 20);
    state.counters["curl_MiB_per_s"] = commandRate / (1 << 20);
    state.counters[name + "_share_of_curl"] = commandRate > 0 ? rate / commandRate : 0;
    state.SetBytesProcessed(kBodySize * state.iterations());
}

void BM_HttpClientLargeBody(benchmark::State& state)
{
    const std::string url = bench::localServer().url("/big?size=" + std::to_string(kBodySize));
    Scheduler* scheduler = NodeServices::get().scheduler;
    // The body is past the client's default limit, which is not what is measured.
    network::HttpClient::getInstance()->setMaxResponseSize(kBodySize);
    double seconds = 0;
    for (auto _ : state)
    {
        std::optional<size_t> received;
        auto* request = new network::HttpRequest();
        request->setRequestType(network::HttpRequest::Type::GET);
        request->setUrl(url);
        request->setResponseCallback(
            [&received](network::HttpClient*, network::HttpResponse* response) {
                received = response->getResponseData()->size();
            });
        const auto started = std::chrono::steady_clock::now();
        network::HttpClient::getInstance()->sendImmediate(request);
        request->release();
        while (!received)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scheduler->update(0);
        }
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (*received != static_cast<size_t>(kBodySize))
            state.SkipWithError("the body came back short");
    }
    reportRateBesideCurl(state, "client", seconds, url);
}
BENCHMARK(BM_HttpClientLargeBody)->Unit(benchmark::kMillisecond)->Iterations(3);

// The digest of a /big body of `size` bytes.
std::string bigBodyDigest(long long size)
{
    kite::extension::FileDigest digest;
    const std::string block(1 << 20, 'k');
    for (long long left = size; left > 0; left -= static_cast<long long>(block.size()))
        digest.update(block.data(), static_cast<size_t>(std::min<long long>(left, block.size())));
    return digest.hex();
}

// A folder of its own for the run's downloads, ending in "/".
std::string downloadFolder(const char* name)
{
    const std::string folder =
        std::string(P_tmpdir) + "/kite-" + name + "-" + std::to_string(getpid()) + "/";
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    return folder;
}

// One 256 MiB file to disk with its digest checked, beside the rate of the curl command writing
// the same file.
void BM_DownloaderLargeFile(benchmark::State& state)
{
    const std::string url = bench::localServer().url("/big?size=" + std::to_string(kBodySize));
    static const std::string digest = bigBodyDigest(kBodySize);
    const std::string path = downloadFolder("download-bench") + "big.bin";
    Scheduler* scheduler = NodeServices::get().scheduler;
    auto downloader = std::make_shared<extension::Downloader>();
    bool done = false;
    downloader->successCallback = [&](const std::string&, const std::string&, const std::string&) {
        done = true;
    };
    downloader->errorCallback = [&](const extension::Downloader::Error& error) {
        state.SkipWithError(error.message.c_str());
        done = true;
    };
    double seconds = 0;
    for (auto _ : state)
    {
        done = false;
        const auto started = std::chrono::steady_clock::now();
        downloader->downloadAsync(url, path, "big", digest);
        while (!done)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scheduler->update(0);
        }
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::remove(path.c_str());
    }
    // The command writes the file to the same folder, as the downloader does.
    reportRateBesideCurl(state, "downloader", seconds, url, path);
    std::remove(path.c_str());
}
BENCHMARK(BM_DownloaderLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// A batch of 1,000 files of 1 KiB, each checked against its digest; the frames that run the
// batch's reports are timed one by one.
void BM_DownloaderSmallFileBatch(benchmark::State& state)
{
    constexpr int kFiles = 1000;
    const std::string digest = bigBodyDigest(1024);
    const std::string folder = downloadFolder("batch-bench");
    extension::Downloader::DownloadUnits units;
    for (int i = 0; i < kFiles; ++i)
    {
        const std::string id = std::to_string(i);
        units[id] = {bench::localServer().url("/big?size=1024&n=" + id), folder + id, id, false,
                     digest};
    }
    Scheduler* scheduler = NodeServices::get().scheduler;
    auto downloader = std::make_shared<extension::Downloader>();
    int arrived = 0;
    bool done = false;
    downloader->progressCallback = [](double, double, const std::string&, const std::string&) {};
    downloader->successCallback = [&](const std::string&, const std::string&,
                                      const std::string& id) {
        if (id == "batch")
            done = true;
        else
            ++arrived;
    };
    downloader->errorCallback = [&](const extension::Downloader::Error& error) {
        state.SkipWithError(error.message.c_str());
    };
    double seconds = 0;
    double longestFrame = 0;
    for (auto _ : state)
    {
        arrived = 0;
        done = false;
        const auto started = std::chrono::steady_clock::now();
        downloader->batchDownloadAsync(units, "batch");
        while (!done)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto frameStart = std::chrono::steady_clock::now();
            scheduler->update(0);
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(
                                                      std::chrono::steady_clock::now() - frameStart)
                                                      .count());
        }
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (arrived != kFiles)
            state.SkipWithError("files went missing");
        std::system(("rm -f '" + folder + "'*").c_str());
    }
    state.counters["batch_seconds"] = seconds / state.iterations();
    state.counters["longest_frame_ms"] = longestFrame * 1000;
}
BENCHMARK(BM_DownloaderSmallFileBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// A folder of its own served by a server of its own, for the updaters' benchmarks.
struct ServedFolder
{
    explicit ServedFolder(const std::string& name)
        : folder("/tmp/kite-bench-" + name + "-" + std::to_string(getpid()) + "/")
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "served");
        std::string error;
        if (!server.start({"--root", folder + "served"}, "/dev/null", &error))
            std::fprintf(stderr, "the local server did not start: %s\n", error.c_str());
    }

    // The server first, so that nothing is served from a folder on its way out.
    ~ServedFolder()
    {
        server.stop();
        std::filesystem::remove_all(folder);
    }

    void put(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(folder + name).parent_path());
        std::ofstream(folder + name, std::ios::binary) << bytes;
    }

    std::string folder;
    test::LocalServerProcess server;
};

// The main thread's processor time so far, in seconds: unlike wall time, it leaves out the
// moments another process holds the core.
double mainThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// The longest frame, in wall time and in the main thread's processor time.
struct LongestFrame
{
    double wall = 0;
    double processor = 0;

    void report(benchmark::State& state) const
    {
        state.counters["longest_frame_ms"] = wall * 1000;
        state.counters["longest_frame_cpu_ms"] = processor * 1000;
    }
};

// Steps frames (the scheduler's queue, where every report and event runs) until `done`; the
// longest one goes into `longestFrame`.
template <typename Done>
void stepUntil(const Done& done, LongestFrame& longestFrame)
{
    Scheduler* scheduler = NodeServices::get().scheduler;
    while (!done())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto frameStart = std::chrono::steady_clock::now();
        const double processorStart = mainThreadSeconds();
        scheduler->update(0);
        longestFrame.processor =
            std::max(longestFrame.processor, mainThreadSeconds() - processorStart);
        longestFrame.wall = std::max(
            longestFrame.wall,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
    }
}

// The hot updater fetching 1,000 new files of 1 KiB, each checked against its digest, from
// update() to the end of the switch (event 8), with the longest frame its events took.
void BM_AssetsManagerExThousandFiles(benchmark::State& state)
{
    constexpr int kFiles = 1000;
    ServedFolder served("hot-update");
    const std::string body(1024, 'a');
    std::string digest;
    {
        extension::FileDigest hasher;
        hasher.update(body.data(), body.size());
        digest = hasher.hex();
    }
    std::string assets;
    for (int i = 0; i < kFiles; ++i)
    {
        const std::string name = "files/" + std::to_string(i) + ".txt";
        served.put("served/" + name, body);
        assets += std::string(i ? "," : "") + "\"" + name + "\": {\"md5\": \"" + digest + "\"}";
    }
    const std::string manifestUrl = served.server.url("/files/project.manifest");
    const std::string head = "{\"packageUrl\": \"" + served.server.url("/files/")
                             + "\", \"remoteManifestUrl\": \"" + manifestUrl + "\", ";
    served.put("served/project.manifest",
               head + "\"version\": \"1.1\", \"assets\": {" + assets + "}}");
    served.put("game/project.manifest", head + "\"version\": \"1.0\", \"assets\": {}}");
    EventDispatcher* dispatcher = NodeServices::get().eventDispatcher;
    // No Director runs here to switch it on.
    dispatcher->setEnabled(true);
    double seconds = 0;
    LongestFrame longestFrame;
    for (auto _ : state)
    {
        std::filesystem::remove_all(served.folder + "storage");
        std::filesystem::remove_all(served.folder + "storage.staging");
        auto* manager = new extension::AssetsManagerEx(served.folder + "game/project.manifest",
                                                       served.folder + "storage/");
        bool ended = false;
        bool done = false;
        auto* listener = extension::EventListenerAssetsManagerEx::create(
            manager, [&](extension::EventAssetsManagerEx* event) {
                using Code = extension::EventAssetsManagerEx::EventCode;
                const Code code = event->getEventCode();
                if (code != Code::PROGRESS && code != Code::ASSET_DONE
                    && code != Code::NEW_VERSION_AVAILABLE)
                {
                    ended = true;
                    done = code == Code::UPDATE_DONE;
                    if (!done)
                        std::fprintf(stderr, "update event %d: %s\n", static_cast<int>(code),
                                     event->getMessage().c_str());
                }
            });
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
        const auto started = std::chrono::steady_clock::now();
        manager->update();
        stepUntil([&] { return ended; }, longestFrame);
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        dispatcher->removeEventListener(listener);
        manager->release();
        if (!done)
            state.SkipWithError("the update did not complete");
    }
    state.counters["update_seconds"] = seconds / state.iterations();
    longestFrame.report(state);
}
BENCHMARK(BM_AssetsManagerExThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The single-package manager installing a package of 1,000 files over a storage folder of 1,000
// others: the check, the download, the carry-over of the installed files, the extraction and the
// switch, from update() to onSuccess.
void BM_AssetsManagerThousandFilePackage(benchmark::State& state)
{
    constexpr int kFiles = 1000;
    ServedFolder served("package-update");
    served.put("served/version.txt", "2.0");
    const std::string made =
        "python3 -c \"import zipfile; z = zipfile.ZipFile('" + served.folder
        + "served/package.zip', 'w'); [z.writestr('new/%d.txt' % i, 'n' * 1024) for i in range("
        + std::to_string(kFiles) + ")]; z.close()\"";
    if (std::system(made.c_str()) != 0)
        state.SkipWithError("the package could not be made");

    struct Notices : extension::AssetsManagerDelegateProtocol
    {
        void onError(extension::AssetsManagerError) override { ended = true; }
        void onProgress(int) override {}
        void onSuccess() override { ended = succeeded = true; }
        bool ended = false;
        bool succeeded = false;
    } notices;
    double seconds = 0;
    LongestFrame longestFrame;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove_all(served.folder + "storage");
        for (int i = 0; i < kFiles; ++i)
            served.put("storage/old/" + std::to_string(i) + ".txt", std::string(1024, 'o'));
        auto* manager = new extension::AssetsManager(
            served.server.url("/files/package.zip").c_str(),
            served.server.url("/files/version.txt").c_str(), (served.folder + "storage").c_str());
        manager->deleteVersion();
        manager->setDelegate(&notices);
        notices = {};
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        manager->update();
        stepUntil([&] { return notices.ended; }, longestFrame);
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        stepUntil([&] { return !manager->isUpdating(); }, longestFrame);
        manager->setDelegate(nullptr);
        manager->release();
        if (!notices.succeeded)
            state.SkipWithError("the package was not installed");
    }
    state.counters["update_seconds"] = seconds / state.iterations();
    longestFrame.report(state);
}
BENCHMARK(BM_AssetsManagerThousandFilePackage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
