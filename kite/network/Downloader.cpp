#include "kite/network/Downloader.h"

#include "kite/events/Scheduler.h"
#include "kite/network/FileDigest.h"
#include "kite/platform/CurlAdapter.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kite::extension {

using network::CurlTransfer;
using network::CurlTransferGroup;
using network::TransferOptions;
using network::TransferOutcome;

namespace {

// Large reads keep a fast local transfer from spending its time in callbacks.
constexpr long kReceiveBufferSize = 256 * 1024;
// A transfer that stays below 1 byte per second this long fails.
constexpr long kStallSeconds = 5;

// The partial file, opened for appending or from empty. A link standing at its path is not
// followed: the open fails, and nothing is written where the link points.
std::FILE* openPartialFile(const std::string& path, bool append)
{
    const int descriptor =
        ::open(path.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = ::fdopen(descriptor, append ? "ab" : "wb");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

// The probe's transfer needs no body and no headers.
struct IgnoredResponse : network::TransferListener
{
    bool onBody(const char*, size_t) override { return true; }
};

} // namespace

// Where one run's reports go: the main thread's queue, with the downloader held weakly so that a
// report made after it is gone does nothing. The queue's scheduler is kept alive by the run's
// thread registration (WorkerThreads), or is the caller's own when the run is on the main thread.
class Downloader::Reports
{
public:
    Reports(std::weak_ptr<Downloader> owner, Scheduler* scheduler)
        : _owner(std::move(owner))
        , _scheduler(scheduler)
    {
    }

    Scheduler* scheduler() const { return _scheduler; }

    void post(std::function<void(Downloader&)> report)
    {
        _scheduler->performFunctionInMainThread([owner = _owner, report = std::move(report)] {
            if (std::shared_ptr<Downloader> downloader = owner.lock())
                report(*downloader);
        });
    }

    void error(ErrorCode code, const std::string& message, const std::string& id, int curle = 0,
               int curlm = 0)
    {
        post([error = Error{code, curlm, curle, message, id}](Downloader& downloader) {
            deliverError(downloader, error);
        });
    }

    void success(const std::string& url, const std::string& path, const std::string& id)
    {
        post([url, path, id](Downloader& downloader) {
            if (downloader.successCallback)
                downloader.successCallback(url, path, id);
        });
    }

    // While a transfer's report still waits in the queue, newer counts replace its own rather than
    // queue another; every count the owner sees is still a real one, and the last always arrives.
    struct PendingProgress
    {
        std::mutex mutex;
        bool queued = false;
        double total = 0;
        double downloaded = 0;
    };

    void progress(const std::shared_ptr<PendingProgress>& pending, const std::string& url,
                  const std::string& id, double total, double downloaded)
    {
        {
            std::lock_guard<std::mutex> lock(pending->mutex);
            pending->total = total;
            pending->downloaded = downloaded;
            if (pending->queued)
                return;
            pending->queued = true;
        }
        post([pending, url, id](Downloader& downloader) {
            double total = 0;
            double downloaded = 0;
            {
                std::lock_guard<std::mutex> lock(pending->mutex);
                total = pending->total;
                downloaded = pending->downloaded;
                pending->queued = false;
            }
            if (downloader.progressCallback)
                downloader.progressCallback(total, downloaded, url, id);
        });
    }

    static void deliverError(Downloader& downloader, const Error& error)
    {
        kite::log("Downloader: %s (id \"%s\")", error.message.c_str(), error.id.c_str());
        if (downloader.errorCallback)
            downloader.errorCallback(error);
    }

private:
    std::weak_ptr<Downloader> _owner;
    Scheduler* _scheduler;
};

// The batch's group of transfers while one runs, so that the game's end can cut its wait short.
class Downloader::GroupWaker
{
public:
    void attach(CurlTransferGroup* group)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _group = group;
    }

    void wake()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_group != nullptr)
            _group->wake();
    }

private:
    std::mutex _mutex;
    CurlTransferGroup* _group = nullptr;
};

// One file on its way: its open ".temp" file and transfer, its record, and what its answer has
// shown so far. Belongs to the thread of its transfer, which alone calls its listener functions.
struct Downloader::FileDescriptor : network::TransferListener
{
    std::FILE* file = nullptr;
    CurlTransfer curl;
    ProgressData record;
    std::shared_ptr<Reports> reports;
    std::shared_ptr<Reports::PendingProgress> pending =
        std::make_shared<Reports::PendingProgress>();
    int connectTimeout = 0;

    std::string digest;
    FileDigest hasher;
    // Where the request starts: the size of the partial file it continues, or 0.
    long long resumeOffset = 0;
    // The latest response's status and the first byte its Content-Range names (-1: none).
    long status = 0;
    long long rangeStart = -1;
    // A continued transfer was answered with something other than the rest of the file.
    bool wantsWhole = false;
    long long received = 0;
    // The file took fewer bytes than it was given (a full disk), and the system's reason.
    bool writeFailed = false;
    int writeError = 0;
    // Still added to the batch's group.
    bool running = false;

    ~FileDescriptor() override { closeFile(); }

    std::string temporaryPath() const { return finalPath() + kTemporarySuffix; }
    std::string finalPath() const { return record.folder + record.name; }
    bool checksDigest() const { return !digest.empty(); }
    bool answeredWithTheRest() const { return status == 206 && rangeStart == resumeOffset; }

    // False when the file's last bytes could not be written.
    bool closeFile()
    {
        if (file == nullptr)
            return true;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        return closed;
    }

    void reportProgress(double total, double downloaded)
    {
        if (record.total == 0)
            record.total = total;
        if (downloaded == record.downloaded)
            return;
        record.downloaded = downloaded;
        reports->progress(pending, record.url, record.id, total, downloaded);
    }

    // Drops what a continued request wrote and starts the file over from its first byte.
    bool startOverWhole()
    {
        closeFile();
        file = openPartialFile(temporaryPath(), false);
        if (file == nullptr)
            return false;
        resumeOffset = 0;
        status = 0;
        rangeStart = -1;
        wantsWhole = false;
        received = 0;
        record.downloaded = 0;
        record.total = 0;
        hasher.reset();
        curl.setResumeFrom(0);
        return true;
    }

    bool onBody(const char* data, size_t size) override
    {
        if (resumeOffset > 0 && !answeredWithTheRest())
        {
            wantsWhole = true;
            return false;
        }
        return fileWriteCallback(data, size);
    }

    // Writes the body's bytes straight into the open file; false (which stops the transfer) when
    // the file took fewer of them.
    bool fileWriteCallback(const char* data, size_t size)
    {
        const size_t written = std::fwrite(data, 1, size, file);
        if (checksDigest())
            hasher.update(data, written);
        received += static_cast<long long>(written);
        if (written == size)
            return true;
        writeFailed = true;
        writeError = errno;
        return false;
    }

    bool onHeaderLine(const char* data, size_t size) override
    {
        const std::string line(data, size);
        if (line.compare(0, 5, "HTTP/") == 0)
        {
            // A new response (after a redirect) starts with no range of its own.
            const size_t space = line.find(' ');
            status = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
            rangeStart = -1;
        }
        else if (strncasecmp(line.c_str(), "content-range:", 14) == 0)
        {
            const char* value = line.c_str() + 14;
            while (*value == ' ' || *value == '\t')
                ++value;
            char* end = nullptr;
            if (strncasecmp(value, "bytes ", 6) == 0 && value[6] >= '0' && value[6] <= '9')
            {
                const long long start = std::strtoll(value + 6, &end, 10);
                rangeStart = *end == '-' ? start : -1;
            }
        }
        return true;
    }

    bool onProgress(long long total, long long downloaded, long long, long long) override
    {
        reportProgress(static_cast<double>(total), static_cast<double>(downloaded));
        return true;
    }
};

Downloader::Downloader()
    : _fileUtils(FileUtils::holdInstance())
{
    CurlTransfer::initializeOnce();
}

Downloader::~Downloader() = default;

void Downloader::setConnectTimeout(int seconds)
{
    if (seconds >= 0)
        _connectTimeout = seconds;
}

std::shared_ptr<Downloader::Reports> Downloader::startReports()
{
    return std::make_shared<Reports>(weak_from_this(), NodeServices::get().scheduler);
}

void Downloader::downloadAsync(const std::string& sourceUrl, const std::string& storagePath,
                               const std::string& id, const std::string& digest)
{
    std::shared_ptr<Downloader> self = weak_from_this().lock();
    if (!self)
    {
        kite::log("Downloader: not owned through a shared pointer; \"%s\" is not fetched",
                  id.c_str());
        return;
    }
    std::shared_ptr<Reports> reports = startReports();
    std::unique_ptr<FileDescriptor> transfer = prepareTransfer(
        {sourceUrl, storagePath, id, false, digest}, reports, true, false, _connectTimeout);
    if (!transfer)
        return;
    // The thread's work holds the transfer through a shared pointer: a work function is copied.
    auto held = std::make_shared<std::unique_ptr<FileDescriptor>>(std::move(transfer));
    const bool started =
        WorkerThreads::start("the download of " + sourceUrl, reports->scheduler(),
                             [self, reports, held] { self->download(std::move(*held), reports); })
        != nullptr;
    if (started)
        return;
    (*held)->closeFile();
    _fileUtils->removeFile((*held)->temporaryPath());
    Reports::deliverError(*this, Error{ErrorCode::EASY_ERROR, 0, 0,
                                       "Unable to download file: no thread could be started", id});
}

void Downloader::batchDownloadAsync(DownloadUnits units, const std::string& batchId)
{
    std::shared_ptr<Downloader> self = weak_from_this().lock();
    if (!self)
    {
        kite::log("Downloader: not owned through a shared pointer; batch \"%s\" is not fetched",
                  batchId.c_str());
        return;
    }
    std::shared_ptr<Reports> reports = startReports();
    auto waker = std::make_shared<GroupWaker>();
    auto heldUnits = std::make_shared<DownloadUnits>(std::move(units));
    const bool started = WorkerThreads::start(
                             "the batch " + batchId, reports->scheduler(),
                             [self, reports, heldUnits, batchId, timeout = _connectTimeout, waker] {
                                 self->runBatch(*heldUnits, batchId, reports, timeout, waker);
                             },
                             [waker] { waker->wake(); })
                         != nullptr;
    if (started)
        return;
    // Reported as a batch is: every report in a later frame, the batch's end last.
    reports->error(ErrorCode::MULTI_ERROR,
                   "Unable to continue the download process: no thread could be started", "");
    reports->success("", "", batchId);
}

void Downloader::batchDownloadSync(const DownloadUnits& units, const std::string& batchId)
{
    runBatch(units, batchId, startReports(), _connectTimeout, std::make_shared<GroupWaker>());
}

std::unique_ptr<Downloader::FileDescriptor>
Downloader::prepareTransfer(const DownloadUnit& unit, const std::shared_ptr<Reports>& reports,
                            bool reportNow, bool supportsResume, int connectTimeout)
{
    auto report = [&](ErrorCode code, const std::string& message) {
        if (reportNow)
            Reports::deliverError(*this, Error{code, 0, 0, message, unit.id});
        else
            reports->error(code, message, unit.id);
    };

    auto transfer = std::make_unique<FileDescriptor>();
    transfer->record.downloader = weak_from_this();
    transfer->record.id = unit.id;
    transfer->record.url = unit.sourceUrl;
    transfer->reports = reports;
    transfer->connectTimeout = connectTimeout;
    transfer->digest = unit.digest;

    const size_t separator = unit.storagePath.find_last_of("/\\");
    if (separator == std::string::npos)
    {
        report(ErrorCode::INVALID_PATH,
               "Invalid url or filename not exist error: " + unit.sourceUrl);
        return nullptr;
    }
    transfer->record.folder = unit.storagePath.substr(0, separator + 1);
    transfer->record.name = unit.storagePath.substr(separator + 1);
    if (alreadyThere(*transfer))
        return nullptr;

    const std::string partial = transfer->temporaryPath();
    const long partialSize =
        _fileUtils->isFileExist(partial) ? _fileUtils->getFileSize(partial) : -1;
    if (supportsResume && unit.resume && partialSize > 0
        && (!transfer->checksDigest() || transfer->hasher.updateFromFile(partial)))
    {
        transfer->file = openPartialFile(partial, true);
        transfer->resumeOffset = partialSize;
    }
    else
    {
        transfer->hasher.reset();
        transfer->file = openPartialFile(partial, false);
    }
    if (transfer->file == nullptr)
    {
        char message[1024];
        std::snprintf(message, sizeof message, "Can not create file %s: errno %d", partial.c_str(),
                      errno);
        report(ErrorCode::CANNOT_CREATE_FILE, message);
        return nullptr;
    }
    return transfer;
}

bool Downloader::alreadyThere(FileDescriptor& transfer)
{
    const std::string path = transfer.finalPath();
    if (!transfer.checksDigest() || !FileDigest::matches(FileDigest::ofFile(path), transfer.digest))
        return false;
    _fileUtils->removeFile(transfer.temporaryPath());
    const double size = static_cast<double>(_fileUtils->getFileSize(path));
    transfer.reportProgress(size, size);
    transfer.reports->success(transfer.record.url, path, transfer.record.id);
    return true;
}

bool Downloader::prepareCurl(FileDescriptor& transfer)
{
    TransferOptions options;
    options.url = transfer.record.url;
    options.maxRedirects = kMaxRedirects;
    options.failOnHttpError = true;
    options.receiveBufferBytes = kReceiveBufferSize;
    options.connectTimeoutSeconds = transfer.connectTimeout;
    options.stallSeconds = kStallSeconds;
    options.resumeFrom = transfer.resumeOffset;
    return transfer.curl.prepare(std::move(options), transfer);
}

void Downloader::download(std::unique_ptr<FileDescriptor> transfer,
                          const std::shared_ptr<Reports>& reports)
{
    if (!prepareCurl(*transfer))
    {
        transfer->closeFile();
        _fileUtils->removeFile(transfer->temporaryPath());
        reports->error(ErrorCode::EASY_ERROR, "Can not init curl with curl_easy_init",
                       transfer->record.id);
        return;
    }
    finishTransfer(*transfer, transfer->curl.perform(), true);
}

bool Downloader::probeHeaders(CurlTransfer& handle, const std::string& url, TransferOptions options)
{
    IgnoredResponse ignored;
    options.url = url;
    options.headersOnly = true;
    return handle.prepare(std::move(options), ignored) && handle.perform().ok();
}

bool Downloader::probeResumeSupport(const std::string& url, int connectTimeout)
{
    CurlTransfer probe;
    TransferOptions options;
    options.maxRedirects = kMaxRedirects;
    // No Range is sent for an offset of 0, so the range is spelled out: a server that honours
    // ranges answers it with 206.
    options.range = "0-";
    options.connectTimeoutSeconds = connectTimeout;
    options.stallSeconds = kStallSeconds;
    return probeHeaders(probe, url, std::move(options)) && probe.responseCode() == 206;
}

void Downloader::runBatch(const DownloadUnits& units, const std::string& batchId,
                          const std::shared_ptr<Reports>& reports, int connectTimeout,
                          const std::shared_ptr<GroupWaker>& waker)
{
    if (!units.empty())
    {
        // Only units that continue a partial file need to know whether the server honours ranges;
        // the first of them asks. Each continued transfer is checked again when it is answered.
        const auto resuming = std::find_if(units.begin(), units.end(),
                                           [](const auto& entry) { return entry.second.resume; });
        const bool supportsResume =
            resuming != units.end()
            && probeResumeSupport(resuming->second.sourceUrl, connectTimeout);
        // One group for the whole batch keeps its connections open from group to group.
        CurlTransferGroup multi;
        waker->attach(&multi);
        std::vector<const DownloadUnit*> group;
        for (const auto& entry : units)
        {
            group.push_back(&entry.second);
            if (group.size() == kTransfersPerGroup)
            {
                groupBatchDownload(multi, group, reports, supportsResume, connectTimeout);
                group.clear();
            }
        }
        if (!group.empty())
            groupBatchDownload(multi, group, reports, supportsResume, connectTimeout);
        waker->attach(nullptr);
    }
    reports->success("", "", batchId);
}

void Downloader::groupBatchDownload(CurlTransferGroup& multi,
                                    const std::vector<const DownloadUnit*>& group,
                                    const std::shared_ptr<Reports>& reports, bool supportsResume,
                                    int connectTimeout)
{
    std::vector<std::unique_ptr<FileDescriptor>> transfers;
    for (const DownloadUnit* unit : group)
    {
        // The game is ending: what is left is reported cut, and kept for a later resume.
        if (WorkerThreads::stopRequested())
        {
            reports->error(ErrorCode::INCOMPLETE, "Unable to download file", unit->id);
            continue;
        }
        std::unique_ptr<FileDescriptor> transfer =
            prepareTransfer(*unit, reports, false, supportsResume, connectTimeout);
        if (!transfer)
            continue;
        if (!prepareCurl(*transfer))
        {
            reports->error(ErrorCode::EASY_ERROR, "Can not init curl with curl_easy_init",
                           unit->id);
            continue;
        }
        const int added = multi.add(transfer->curl);
        if (added != 0)
        {
            reports->error(ErrorCode::MULTI_ERROR,
                           "Unable to add curl handler for " + unit->id + ": [curl error]"
                               + CurlTransferGroup::errorText(added),
                           unit->id, 0, added);
            continue;
        }
        transfer->running = true;
        transfers.push_back(std::move(transfer));
    }

    const auto ended = [&](CurlTransfer& curl, const TransferOutcome& outcome) {
        const auto owner = std::find_if(transfers.begin(), transfers.end(),
                                        [&](const auto& held) { return &held->curl == &curl; });
        FileDescriptor& transfer = **owner;
        transfer.running = false;
        // A continued request answered with anything but the rest of the file (a whole 200, a 416
        // for a partial file longer than the file, a range that starts elsewhere) never appends:
        // the file is fetched again from its first byte.
        const bool answeredOtherwise = transfer.wantsWhole || outcome.rangeRefused
                                       || (transfer.status != 0 && !transfer.answeredWithTheRest());
        if (transfer.resumeOffset > 0 && answeredOtherwise && transfer.startOverWhole()
            && multi.add(transfer.curl) == 0)
        {
            transfer.running = true;
            return;
        }
        finishTransfer(transfer, outcome, false);
    };
    bool anyRunning = !transfers.empty();
    while (anyRunning && !WorkerThreads::stopRequested())
    {
        int code = multi.run(ended);
        anyRunning = std::any_of(transfers.begin(), transfers.end(),
                                 [](const auto& transfer) { return transfer->running; });
        if (code == 0 && anyRunning)
            code = multi.wait(kLongestWaitMilliseconds);
        if (code != 0)
        {
            reports->error(ErrorCode::MULTI_ERROR,
                           "Unable to continue the download process: [curl error]"
                               + CurlTransferGroup::errorText(code),
                           "", 0, code);
            break;
        }
    }
    // Transfers the loop left running (the group failed, or the game is ending) end short.
    for (std::unique_ptr<FileDescriptor>& transfer : transfers)
    {
        if (!transfer->running)
            continue;
        multi.remove(transfer->curl);
        transfer->closeFile();
        reports->error(ErrorCode::INCOMPLETE, "Unable to download file", transfer->record.id);
    }
    releaseBatchRecords(transfers);
}

void Downloader::releaseBatchRecords(std::vector<std::unique_ptr<FileDescriptor>>& openFiles)
{
    // Each closes its file if still open and frees its handle and progress record.
    openFiles.clear();
}

void Downloader::finishTransfer(FileDescriptor& transfer, const TransferOutcome& outcome,
                                bool single)
{
    Reports& reports = *transfer.reports;
    const long long announced = transfer.curl.announcedLength();
    const long status = transfer.curl.responseCode();
    const bool written = transfer.closeFile();
    const std::string& id = transfer.record.id;
    const std::string partial = transfer.temporaryPath();
    const bool cutShort =
        outcome.cutShort || (outcome.ok() && announced >= 0 && transfer.received < announced);

    auto fail = [&](ErrorCode code, const std::string& message, int curle) {
        // A single download keeps nothing; a batch file keeps its partial file for a later resume,
        // unless its bytes are known to be wrong.
        if (single || code == ErrorCode::DIGEST_MISMATCH)
            _fileUtils->removeFile(partial);
        reports.error(code, message, id, curle);
    };

    if (transfer.writeFailed || !written)
    {
        char message[1024];
        std::snprintf(message, sizeof message, "Can not write file %s: errno %d", partial.c_str(),
                      transfer.writeFailed ? transfer.writeError : errno);
        return fail(ErrorCode::CANNOT_CREATE_FILE, message, 0);
    }
    if (cutShort && !single)
        return fail(ErrorCode::INCOMPLETE, "Unable to download file", outcome.code);
    if (!outcome.ok())
        return fail(ErrorCode::EASY_ERROR,
                    "Unable to download file: [curl error]" + outcome.message, outcome.code);
    if (cutShort)
    {
        const TransferOutcome cut = TransferOutcome::cutShortBody();
        return fail(ErrorCode::EASY_ERROR, "Unable to download file: [curl error]" + cut.message,
                    cut.code);
    }
    if (status >= 300 && status < 400)
        return fail(ErrorCode::EASY_ERROR,
                    "Unable to download file: [curl error]the answer is still a redirect (HTTP "
                        + std::to_string(status) + ")",
                    0);
    if (transfer.checksDigest() && !FileDigest::matches(transfer.hasher.hex(), transfer.digest))
        return fail(ErrorCode::DIGEST_MISMATCH, "File does not match its digest: " + id, 0);
    if (!_fileUtils->renameFile(transfer.record.folder, transfer.record.name + kTemporarySuffix,
                                transfer.record.name))
    {
        char message[1024];
        std::snprintf(message, sizeof message, "Can not rename file %s: errno %d", partial.c_str(),
                      errno);
        return fail(ErrorCode::CANNOT_CREATE_FILE, message, 0);
    }
    // The last count reaches the owner before the file is reported done, also when libcurl's own
    // progress calls stopped short of it (a body without a length).
    const double received = static_cast<double>(transfer.received);
    transfer.reportProgress(announced >= 0 ? static_cast<double>(announced) : received, received);
    reports.success(transfer.record.url, transfer.finalPath(), id);
}

} // namespace kite::extension
