#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {
class FileUtils;
class Scheduler;
} // namespace kite

namespace kite::network {
class CurlTransfer;
class CurlTransferGroup;
struct TransferOptions;
struct TransferOutcome;
} // namespace kite::network

namespace kite::extension {

// Fetches files over HTTP(S) into folders the caller names, on worker threads: one file at a time,
// or a batch of many run as groups of at most 20 parallel transfers, which can continue partial
// files. Every file is written as its name plus ".temp" (opened without following a link that
// stands there) and takes its final name only once whole and, when its unit carries a digest, once
// the bytes match it. Progress, success and errors reach the three callbacks on the main thread.
// The threads are the engine's WorkerThreads: the game's end stops and waits for them.
//
// Owned through a shared pointer (std::make_shared): worker threads hold it until they end, and
// queued reports hold it weakly, so they do nothing once it is gone. Reports read the callbacks
// when they run, so an owner that empties them receives nothing more. One batch runs at a time.
class Downloader : public std::enable_shared_from_this<Downloader>
{
public:
    // Values 2, 3 and 4 are reserved and never produced.
    enum class ErrorCode
    {
        CANNOT_CREATE_FILE = 0,
        INCOMPLETE = 1,
        MULTI_ERROR = 5,
        EASY_ERROR = 6,
        INVALID_PATH = 7,
        DIGEST_MISMATCH = 8,
    };

    struct Error
    {
        ErrorCode code = ErrorCode::EASY_ERROR;
        int curlmCode = 0;
        int curleCode = 0;
        std::string message;
        // The transfer's id, or empty.
        std::string id;
    };

    // One file of a batch.
    struct DownloadUnit
    {
        std::string sourceUrl;
        // The final path of the file.
        std::string storagePath;
        std::string id;
        // Continue a partial ".temp" file when the server answers with the rest of it.
        bool resume = false;
        // The MD5 the file must have, in 32 hexadecimal digits of any case; empty: not checked.
        std::string digest;
    };
    // Keyed by id, walked in the map's own order.
    using DownloadUnits = std::unordered_map<std::string, DownloadUnit>;

    // The record of one transfer.
    struct ProgressData
    {
        std::weak_ptr<Downloader> downloader;
        std::string id;
        std::string url;
        // The storage path up to and including its last "/" or "\", and the rest of it.
        std::string folder;
        std::string name;
        // Bytes received as last reported, and the first non-zero size reported.
        double downloaded = 0;
        double total = 0;
    };

    using ErrorCallback = std::function<void(const Error& error)>;
    using ProgressCallback = std::function<void(double total, double downloaded,
                                                const std::string& url, const std::string& id)>;
    using SuccessCallback = std::function<void(
        const std::string& url, const std::string& storagePath, const std::string& id)>;

    static constexpr const char* kTemporarySuffix = ".temp";
    static constexpr int kDefaultConnectTimeout = 5;
    static constexpr size_t kTransfersPerGroup = 20;
    static constexpr long kMaxRedirects = 2;
    static constexpr int kLongestWaitMilliseconds = 30000;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Seconds to wait for a connection; 0 leaves libcurl's own limit; a negative value is ignored.
    void setConnectTimeout(int seconds);
    int getConnectTimeout() const { return _connectTimeout; }

    // Fetches one file on a thread of its own; call on the main thread. A path without a folder
    // separator, or a ".temp" file that cannot be made, is reported before this returns.
    // A non-empty `digest` is checked as for a unit of a batch.
    void downloadAsync(const std::string& sourceUrl, const std::string& storagePath,
                       const std::string& id, const std::string& digest = "");
    // Runs the batch on a thread of its own; call on the main thread. Every file is reported, then
    // the batch itself succeeds with an empty URL and path and the batch id. The units are taken by
    // value: a caller that hands them over spares the main thread a copy of thousands of them.
    void batchDownloadAsync(DownloadUnits units, const std::string& batchId);
    // The same on the calling thread, which must be the main thread; the reports run in the frames
    // after it returns.
    void batchDownloadSync(const DownloadUnits& units, const std::string& batchId);

    ErrorCallback errorCallback;
    ProgressCallback progressCallback;
    SuccessCallback successCallback;

private:
    struct FileDescriptor;
    class Reports;

    std::shared_ptr<Reports> startReports();
    // Opens the unit's ".temp" file (continuing it when the server honours ranges and the unit
    // asks to) and fills the transfer's records. Null when there is nothing to fetch: a failure,
    // reported on the calling (main) thread when `reportNow` and through the queue otherwise, or a
    // file already there.
    std::unique_ptr<FileDescriptor> prepareTransfer(const DownloadUnit& unit,
                                                    const std::shared_ptr<Reports>& reports,
                                                    bool reportNow, bool supportsResume,
                                                    int connectTimeout);
    class GroupWaker;

    // A unit whose final file is there with its digest is reported done without a request.
    bool alreadyThere(FileDescriptor& transfer);
    // Sets the transfer up with every option of ours; false when it cannot be.
    bool prepareCurl(FileDescriptor& transfer);
    void download(std::unique_ptr<FileDescriptor> transfer,
                  const std::shared_ptr<Reports>& reports);
    void runBatch(const DownloadUnits& units, const std::string& batchId,
                  const std::shared_ptr<Reports>& reports, int connectTimeout,
                  const std::shared_ptr<GroupWaker>& waker);
    // Performs a request for the URL's headers alone, with the options given; true when it
    // succeeded.
    static bool probeHeaders(network::CurlTransfer& handle, const std::string& url,
                             network::TransferOptions options);
    // Whether the server answers a range from byte 0 with 206.
    bool probeResumeSupport(const std::string& url, int connectTimeout);
    void groupBatchDownload(network::CurlTransferGroup& multi,
                            const std::vector<const DownloadUnit*>& group,
                            const std::shared_ptr<Reports>& reports, bool supportsResume,
                            int connectTimeout);
    // Frees the group's records once it has ended: their files are closed and their handles
    // cleaned up.
    static void releaseBatchRecords(std::vector<std::unique_ptr<FileDescriptor>>& openFiles);
    // Once a transfer has ended: its file is closed, then judged by the transfer's outcome, its
    // announced length and its digest, and either renamed and reported done or reported failed.
    void finishTransfer(FileDescriptor& transfer, const network::TransferOutcome& outcome,
                        bool single);

    int _connectTimeout = kDefaultConnectTimeout;
    std::shared_ptr<FileUtils> _fileUtils;
};

} // namespace kite::extension
