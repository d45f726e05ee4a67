#include "kite/network/Downloader.h"

#include "kite/platform/CurlTransferSettings.h"
#include "kite/network/FileDigest.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/NodeServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <thread>

namespace kite::extension {

using network::CurlEasyHandle;
using network::CurlTransferSettings;

namespace {

// Large reads keep a fast local transfer from spending its time in callbacks.
constexpr long kReceiveBufferSize = 256 * 1024;

std::string curlText(CURLcode code)
{
    return curl_easy_strerror(code);
}

} // namespace

// Where one run's reports go: the main thread's queue, with the downloader held weakly so that a
// report made after it is gone does nothing. The queue's scheduler is held from the run's start on
// the main thread to its last report, which lets it go on the main thread again.
class Downloader::Reports
{
public:
    Reports(std::weak_ptr<Downloader> owner, Scheduler* scheduler)
        : _owner(std::move(owner))
        , _scheduler(scheduler)
    {
        _scheduler->retain();
    }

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

    // Queued after the run's last report.
    void finish()
    {
        Scheduler* scheduler = _scheduler;
        scheduler->performFunctionInMainThread([scheduler] { scheduler->release(); });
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

// One file on its way: its open ".temp" file and easy handle, its record, and what its answer
// has shown so far. Belongs to the thread of its transfer.
struct Downloader::Transfer
{
    FileDescriptor descriptor;
    ProgressData record;
    std::shared_ptr<Reports> reports;
    std::shared_ptr<Reports::PendingProgress> pending =
        std::make_shared<Reports::PendingProgress>();
    int connectTimeout = 0;

    std::string digest;
    FileDigest hasher;
    // Where the request starts: the size of the partial file it continues, or 0.
    curl_off_t resumeOffset = 0;
    // The latest response's status and the first byte its Content-Range names (-1: none).
    long status = 0;
    curl_off_t rangeStart = -1;
    // A continued transfer was answered with something other than the rest of the file.
    bool wantsWhole = false;
    curl_off_t received = 0;

    ~Transfer()
    {
        closeFile();
        if (descriptor.curl != nullptr)
            curl_easy_cleanup(descriptor.curl);
    }

    std::string temporaryPath() const { return finalPath() + kTemporarySuffix; }
    std::string finalPath() const { return record.folder + record.name; }
    bool checksDigest() const { return !digest.empty(); }
    bool answeredWithTheRest() const { return status == 206 && rangeStart == resumeOffset; }

    // False when the file's last bytes could not be written.
    bool closeFile()
    {
        if (descriptor.file == nullptr)
            return true;
        const bool closed = std::fclose(descriptor.file) == 0;
        descriptor.file = nullptr;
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
        descriptor.file = std::fopen(temporaryPath().c_str(), "wb");
        if (descriptor.file == nullptr)
            return false;
        resumeOffset = 0;
        status = 0;
        rangeStart = -1;
        wantsWhole = false;
        received = 0;
        record.downloaded = 0;
        record.total = 0;
        hasher.reset();
        curl_easy_setopt(descriptor.curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
        return true;
    }
};

Downloader::Downloader()
    : _fileUtils(FileUtils::holdInstance())
{
    CurlTransferSettings::initializeOnce();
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
    std::unique_ptr<Transfer> transfer = prepareTransfer(
        {sourceUrl, storagePath, id, false, digest}, reports, true, false, _connectTimeout);
    if (!transfer)
    {
        reports->finish();
        return;
    }
    std::thread([self, reports, transfer = std::move(transfer)]() mutable {
        self->download(std::move(transfer), reports);
        reports->finish();
    }).detach();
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
    std::thread([self, reports, units = std::move(units), batchId, timeout = _connectTimeout] {
        self->runBatch(units, batchId, reports, timeout);
        reports->finish();
    }).detach();
}

void Downloader::batchDownloadSync(const DownloadUnits& units, const std::string& batchId)
{
    std::shared_ptr<Reports> reports = startReports();
    runBatch(units, batchId, reports, _connectTimeout);
    reports->finish();
}

std::unique_ptr<Downloader::Transfer>
Downloader::prepareTransfer(const DownloadUnit& unit, const std::shared_ptr<Reports>& reports,
                            bool reportNow, bool supportsResume, int connectTimeout)
{
    auto report = [&](ErrorCode code, const std::string& message) {
        if (reportNow)
            Reports::deliverError(*this, Error{code, 0, 0, message, unit.id});
        else
            reports->error(code, message, unit.id);
    };

    auto transfer = std::make_unique<Transfer>();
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
        transfer->descriptor.file = std::fopen(partial.c_str(), "ab");
        transfer->resumeOffset = partialSize;
    }
    else
    {
        transfer->hasher.reset();
        transfer->descriptor.file = std::fopen(partial.c_str(), "wb");
    }
    if (transfer->descriptor.file == nullptr)
    {
        char message[1024];
        std::snprintf(message, sizeof message, "Can not create file %s: errno %d", partial.c_str(),
                      errno);
        report(ErrorCode::CANNOT_CREATE_FILE, message);
        return nullptr;
    }
    return transfer;
}

bool Downloader::alreadyThere(Transfer& transfer)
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

bool Downloader::makeEasyHandle(Transfer& transfer)
{
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return false;
    transfer.descriptor.curl = easy;
    CurlTransferSettings::applySafeDefaults(easy, transfer.record.url);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_URL, transfer.record.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, fileWriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progressFunction);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    if (transfer.connectTimeout != 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(transfer.connectTimeout));
    // A transfer that stays below 1 byte per second for 5 seconds fails.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 5L);
    if (transfer.resumeOffset > 0)
        curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, transfer.resumeOffset);
    return true;
}

void Downloader::download(std::unique_ptr<Transfer> transfer,
                          const std::shared_ptr<Reports>& reports)
{
    if (!makeEasyHandle(*transfer))
    {
        transfer->closeFile();
        _fileUtils->removeFile(transfer->temporaryPath());
        reports->error(ErrorCode::EASY_ERROR, "Can not init curl with curl_easy_init",
                       transfer->record.id);
        return;
    }
    finishTransfer(*transfer, curl_easy_perform(transfer->descriptor.curl), true);
}

bool Downloader::probeResumeSupport(const std::string& url, int connectTimeout)
{
    CurlEasyHandle easy(curl_easy_init());
    if (!easy)
        return false;
    CurlTransferSettings::applySafeDefaults(easy.get(), url);
    curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_NOBODY, 1L);
    // libcurl sends no Range header for an offset of 0, so the range is spelled out: a server that
    // honours ranges answers it with 206.
    curl_easy_setopt(easy.get(), CURLOPT_RANGE, "0-");
    if (connectTimeout != 0)
        curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_TIME, 5L);
    long status = 0;
    return curl_easy_perform(easy.get()) == CURLE_OK
           && curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK
           && status == 206;
}

void Downloader::runBatch(const DownloadUnits& units, const std::string& batchId,
                          const std::shared_ptr<Reports>& reports, int connectTimeout)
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
        // One multi handle for the whole batch keeps its connections open from group to group.
        CURLM* multi = curl_multi_init();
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
        if (multi != nullptr)
            curl_multi_cleanup(multi);
    }
    reports->success("", "", batchId);
}

void Downloader::groupBatchDownload(CURLM* multi, const std::vector<const DownloadUnit*>& group,
                                    const std::shared_ptr<Reports>& reports, bool supportsResume,
                                    int connectTimeout)
{
    std::vector<std::unique_ptr<Transfer>> transfers;
    for (const DownloadUnit* unit : group)
    {
        std::unique_ptr<Transfer> transfer =
            prepareTransfer(*unit, reports, false, supportsResume, connectTimeout);
        if (!transfer)
            continue;
        if (!makeEasyHandle(*transfer))
        {
            reports->error(ErrorCode::EASY_ERROR, "Can not init curl with curl_easy_init",
                           unit->id);
            continue;
        }
        const CURLMcode added = multi != nullptr
                                    ? curl_multi_add_handle(multi, transfer->descriptor.curl)
                                    : CURLM_OUT_OF_MEMORY;
        if (added != CURLM_OK)
        {
            reports->error(ErrorCode::MULTI_ERROR,
                           "Unable to add curl handler for " + unit->id + ": [curl error]"
                               + curl_multi_strerror(added),
                           unit->id, 0, added);
            continue;
        }
        transfers.push_back(std::move(transfer));
    }

    int running = 0;
    bool readded = !transfers.empty();
    while (running > 0 || readded)
    {
        readded = false;
        CURLMcode code = curl_multi_perform(multi, &running);
        if (code == CURLM_OK)
        {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
            {
                if (message->msg != CURLMSG_DONE)
                    continue;
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                const CURLcode result = message->data.result;
                curl_multi_remove_handle(multi, transfer->descriptor.curl);
                // A continued request answered with anything but the rest of the file (a whole
                // 200, a 416 for a partial file longer than the file, a range that starts
                // elsewhere) never appends: the file is fetched again from its first byte.
                const bool answeredOtherwise =
                    transfer->wantsWhole || result == CURLE_RANGE_ERROR
                    || (transfer->status != 0 && !transfer->answeredWithTheRest());
                if (transfer->resumeOffset > 0 && answeredOtherwise && transfer->startOverWhole()
                    && curl_multi_add_handle(multi, transfer->descriptor.curl) == CURLM_OK)
                {
                    readded = true;
                    continue;
                }
                finishTransfer(*transfer, result, false);
                curl_easy_cleanup(transfer->descriptor.curl);
                transfer->descriptor.curl = nullptr;
            }
            if (running > 0)
                code = curl_multi_poll(multi, nullptr, 0, kLongestWaitMilliseconds, nullptr);
        }
        if (code != CURLM_OK)
        {
            reports->error(ErrorCode::MULTI_ERROR,
                           std::string("Unable to continue the download process: [curl error]")
                               + curl_multi_strerror(code),
                           "", 0, code);
            break;
        }
    }
    // Transfers the loop left running (the multi handle failed) end short.
    for (std::unique_ptr<Transfer>& transfer : transfers)
    {
        if (transfer->descriptor.curl == nullptr)
            continue;
        curl_multi_remove_handle(multi, transfer->descriptor.curl);
        transfer->closeFile();
        reports->error(ErrorCode::INCOMPLETE, "Unable to download file", transfer->record.id);
    }
}

void Downloader::finishTransfer(Transfer& transfer, CURLcode result, bool single)
{
    Reports& reports = *transfer.reports;
    curl_off_t announced = -1;
    long status = 0;
    curl_easy_getinfo(transfer.descriptor.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_getinfo(transfer.descriptor.curl, CURLINFO_RESPONSE_CODE, &status);
    const bool written = transfer.closeFile();
    const std::string& id = transfer.record.id;
    const std::string partial = transfer.temporaryPath();
    const bool cutShort =
        result == CURLE_PARTIAL_FILE
        || (result == CURLE_OK && announced >= 0 && transfer.received < announced);

    auto fail = [&](ErrorCode code, const std::string& message, int curle) {
        // A single download keeps nothing; a batch file keeps its partial file for a later resume,
        // unless its bytes are known to be wrong.
        if (single || code == ErrorCode::DIGEST_MISMATCH)
            _fileUtils->removeFile(partial);
        reports.error(code, message, id, curle);
    };

    if (cutShort && !single)
        return fail(ErrorCode::INCOMPLETE, "Unable to download file", result);
    if (result != CURLE_OK)
        return fail(ErrorCode::EASY_ERROR,
                    "Unable to download file: [curl error]" + curlText(result), result);
    if (cutShort)
        return fail(ErrorCode::EASY_ERROR,
                    "Unable to download file: [curl error]" + curlText(CURLE_PARTIAL_FILE),
                    CURLE_PARTIAL_FILE);
    if (status >= 300 && status < 400)
        return fail(ErrorCode::EASY_ERROR,
                    "Unable to download file: [curl error]the answer is still a redirect (HTTP "
                        + std::to_string(status) + ")",
                    0);
    if (!written)
        return fail(ErrorCode::CANNOT_CREATE_FILE, "Can not write file " + partial, 0);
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

size_t Downloader::fileWriteCallback(char* data, size_t size, size_t count, void* userData)
{
    auto& transfer = *static_cast<Transfer*>(userData);
    const size_t bytes = size * count;
    if (transfer.resumeOffset > 0 && !transfer.answeredWithTheRest())
    {
        transfer.wantsWhole = true;
        return 0;
    }
    const size_t written = std::fwrite(data, 1, bytes, transfer.descriptor.file);
    if (transfer.checksDigest())
        transfer.hasher.update(data, written);
    transfer.received += static_cast<curl_off_t>(written);
    return written;
}

size_t Downloader::headerCallback(char* data, size_t size, size_t count, void* userData)
{
    auto& transfer = *static_cast<Transfer*>(userData);
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        // A new response (after a redirect) starts with no range of its own.
        const size_t space = line.find(' ');
        transfer.status = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
        transfer.rangeStart = -1;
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
            transfer.rangeStart = *end == '-' ? static_cast<curl_off_t>(start) : -1;
        }
    }
    return bytes;
}

int Downloader::progressFunction(void* userData, curl_off_t totalToDownload, curl_off_t downloaded,
                                 curl_off_t, curl_off_t)
{
    static_cast<Transfer*>(userData)->reportProgress(static_cast<double>(totalToDownload),
                                                     static_cast<double>(downloaded));
    return 0;
}

} // namespace kite::extension
