#include "kite/network/AssetsManagerEx.h"

#include "kite/events/EventDispatcher.h"
#include "kite/events/Scheduler.h"
#include "kite/network/FileDigest.h"
#include "kite/network/FolderWithin.h"
#include "kite/network/PathCollisions.h"
#include "kite/network/RelativeStoragePath.h"
#include "kite/network/StagingFolder.h"
#include "kite/network/ZipExtractor.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>

namespace kite::extension {
namespace {

namespace fs = std::filesystem;
using Code = EventAssetsManagerEx::EventCode;

const char kWaitingEventsKey[] = "AssetsManagerEx.waitingEvents";

bool isDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::vector<std::string> versionParts(const std::string& version)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

int compareNumbers(const std::string& a, const std::string& b)
{
    // Leading zeros aside, a longer run of digits is the larger number: no overflow.
    const std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    const std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

std::string formatCount(const char* format, int count)
{
    char text[160];
    std::snprintf(text, sizeof(text), format, count);
    return text;
}

bool exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A unit whose file already sits in S with its digest needs no transfer: it is carried over.
bool installedAlready(const StagingFolder& staging, const Downloader::DownloadUnit& unit)
{
    const std::string& stagingPath = staging.stagingPath();
    if (unit.digest.empty() || unit.storagePath.compare(0, stagingPath.size(), stagingPath) != 0)
        return false;
    const std::string relative = unit.storagePath.substr(stagingPath.size());
    return FileDigest::matches(FileDigest::ofFile(staging.storagePath() + relative), unit.digest);
}

// An account of the first asset whose path collides with another's (see PathCollisions), or "".
std::string firstPathCollision(const Manifest& manifest)
{
    PathCollisions paths;
    for (const auto& [key, asset] : manifest.getAssetMap())
    {
        if (RelativeStoragePath::isSafe(asset.path) && !paths.add(asset.path))
            return "the path \"" + asset.path + "\" of asset \"" + key
                   + "\" collides with another asset's";
    }
    return {};
}

} // namespace

void AssetsManagerEx::setSwapStopForTesting(SwapStop stop)
{
    StagingFolder::setSwapStopForTesting(stop);
}

int AssetsManagerEx::compareVersions(const std::string& a, const std::string& b)
{
    if (a == b)
        return 0;
    const std::vector<std::string> mine = versionParts(a);
    const std::vector<std::string> theirs = versionParts(b);
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
    {
        const int order = isDigits(mine[i]) && isDigits(theirs[i])
                              ? compareNumbers(mine[i], theirs[i])
                              : mine[i].compare(theirs[i]);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    if (mine.size() != theirs.size())
        return mine.size() < theirs.size() ? -1 : 1;
    // Equal part by part ("1.01" and "1.1"): the texts decide, so the order stays total.
    return a < b ? -1 : 1;
}

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl,
                                         const std::string& storagePath)
{
    auto* manager = new (std::nothrow) AssetsManagerEx(manifestUrl, storagePath);
    if (manager != nullptr)
        manager->autorelease();
    return manager;
}

AssetsManagerEx::AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath)
    : _eventDispatcher(NodeServices::get().eventDispatcher)
    , _mainThreadQueue(NodeServices::get().scheduler)
    , _fileUtils(FileUtils::getInstance())
    , _downloader(std::make_shared<Downloader>())
    , _manifestUrl(manifestUrl)
{
    // A counter, not the address: a manager made where a freed one stood must not inherit the
    // freed one's listeners.
    static std::atomic<unsigned long long> made{0};
    _eventName = kEventNamePrefix + std::to_string(++made);
    _eventDispatcher->retain();
    _mainThreadQueue->retain();
    _downloader->setConnectTimeout(kConnectTimeoutSeconds);
    _downloader->errorCallback = [this](const Downloader::Error& error) { onError(error); };
    _downloader->progressCallback = [this](double total, double downloaded, const std::string& url,
                                           const std::string& id) {
        onProgress(total, downloaded, url, id);
    };
    _downloader->successCallback = [this](const std::string& url, const std::string& path,
                                          const std::string& id) { onSuccess(url, path, id); };

    // A relative folder sits in the writable area, never in whatever folder the game runs from.
    _storagePath =
        ensureTrailingSlash(storagePath.empty() || _fileUtils->isAbsolutePath(storagePath)
                                ? storagePath
                                : _fileUtils->getWritablePath() + storagePath);
    if (_storagePath.empty())
    {
        // Updates would land in the working folder, and a newer built-in version empties the
        // storage folder: refused.
        log("AssetsManagerEx: no storage folder given; nothing will be updated");
        return;
    }
    _staging = StagingFolder(_storagePath);
    _stagingPath = _staging.stagingPath();
    if (_staging.finishInterruptedSwap())
        _fileUtils->removeFile(_storagePath + kTemporaryManifestFileName);
    // The staging folder is made when an update needs it: none is left once one is finished.
    _fileUtils->createDirectory(_storagePath);
    _cacheVersionPath = _stagingPath + kVersionFileName;
    _cacheManifestPath = _storagePath + kManifestFileName;
    _tempManifestPath = _stagingPath + kTemporaryManifestFileName;
    setUpManifests();
}

AssetsManagerEx::~AssetsManagerEx()
{
    _mainThreadQueue->unschedule(kWaitingEventsKey, this);
    // Transfers still running report to nobody.
    _downloader->errorCallback = nullptr;
    _downloader->progressCallback = nullptr;
    _downloader->successCallback = nullptr;
    if (_tempManifest != _localManifest && _tempManifest != _remoteManifest
        && _tempManifest != nullptr)
        _tempManifest->release();
    if (_localManifest != nullptr)
        _localManifest->release();
    if (_remoteManifest != nullptr)
        _remoteManifest->release();
    _eventDispatcher->release();
    _mainThreadQueue->release();
}

bool AssetsManagerEx::runOffMainThread(std::function<void()> work, std::function<void()> done)
{
    retain();
    const bool started =
        WorkerThreads::start("the update of " + _storagePath, _mainThreadQueue,
                             [this, work = std::move(work), done = std::move(done)] {
                                 work();
                                 _mainThreadQueue->performFunctionInMainThread([this, done] {
                                     done();
                                     release();
                                 });
                             })
        != nullptr;
    if (!started)
        release();
    return started;
}

void AssetsManagerEx::abandonUpdate()
{
    if (_tempManifest == _remoteManifest)
        _tempManifest = nullptr;
    replaceManifest(_remoteManifest, new Manifest());
    replaceManifest(_tempManifest, new Manifest());
    _failedUnits.clear();
    _pendingUnits.clear();
    _updateState = State::UPDATE_FAILED;
    dispatchUpdateEvent(Code::UPDATE_INCOMPLETE);
}

void AssetsManagerEx::replaceManifest(Manifest*& slot, Manifest* manifest)
{
    if (slot != nullptr)
        slot->release();
    slot = manifest;
}

void AssetsManagerEx::setUpManifests()
{
    _ready = true;
    chooseLocalManifest();
    _tempManifest = new Manifest();
    // Only a cut update leaves one.
    if (_fileUtils->isFileExist(_tempManifestPath))
    {
        _tempManifest->loadManifestFile(_tempManifestPath);
        if (!_tempManifest->isLoaded())
            _fileUtils->removeFile(_tempManifestPath);
    }
    _remoteManifest = new Manifest();
}

void AssetsManagerEx::chooseLocalManifest()
{
    Manifest* cached = nullptr;
    if (_fileUtils->isFileExist(_cacheManifestPath))
    {
        cached = new Manifest(_cacheManifestPath);
        if (!cached->isLoaded())
        {
            _fileUtils->removeFile(_cacheManifestPath);
            replaceManifest(cached, nullptr);
        }
    }
    _localManifest = new Manifest(_manifestUrl);
    if (_localManifest->isLoaded() && cached != nullptr)
    {
        if (compareVersions(_localManifest->getVersion(), cached->getVersion()) > 0)
        {
            // The game shipped a newer version than the one downloaded: start again from it.
            _fileUtils->removeDirectory(_storagePath);
            _fileUtils->createDirectory(_storagePath);
            _staging.remove();
            replaceManifest(cached, nullptr);
        }
        else
        {
            std::swap(_localManifest, cached);
            replaceManifest(cached, nullptr);
        }
    }
    else
    {
        replaceManifest(cached, nullptr);
    }
    if (_localManifest->isLoaded())
        _localManifest->putSearchPathsFirst();
    else
        dispatchUpdateEvent(Code::NO_LOCAL_MANIFEST);
}

bool AssetsManagerEx::checkReady()
{
    if (_ready && _localManifest != nullptr && _localManifest->isLoaded())
        return true;
    dispatchUpdateEvent(Code::NO_LOCAL_MANIFEST);
    return false;
}

void AssetsManagerEx::checkUpdate()
{
    if (!checkReady())
        return;
    switch (_updateState)
    {
    case State::IDLE:
    case State::VERSION_PENDING:
        downloadVersion();
        break;
    case State::UPDATE_AVAILABLE:
    case State::UPDATE_FAILED:
        dispatchUpdateEvent(Code::NEW_VERSION_AVAILABLE);
        break;
    case State::UP_TO_DATE:
        dispatchUpdateEvent(Code::ALREADY_CURRENT);
        break;
    default:
        break;
    }
}

void AssetsManagerEx::update()
{
    if (!checkReady())
        return;
    _updateRequested = true;
    switch (_updateState)
    {
    case State::IDLE:
        _updateState = State::VERSION_PENDING;
        downloadVersion();
        break;
    case State::VERSION_PENDING:
        downloadVersion();
        break;
    case State::VERSION_DOWNLOADED:
        parseVersion();
        break;
    case State::MANIFEST_PENDING:
        downloadManifest();
        break;
    case State::MANIFEST_DOWNLOADED:
        parseManifest();
        break;
    case State::UPDATE_AVAILABLE:
    case State::UPDATE_FAILED:
        if (_remoteManifest->isLoaded())
        {
            startUpdate();
        }
        else
        {
            _updateState = State::MANIFEST_PENDING;
            downloadManifest();
        }
        break;
    case State::UPDATING:
    case State::UP_TO_DATE:
        _updateRequested = false;
        break;
    default:
        break;
    }
}

void AssetsManagerEx::downloadVersion()
{
    if (_updateState != State::IDLE && _updateState != State::VERSION_PENDING)
        return;
    const std::string& url = _localManifest->getVersionFileUrl();
    if (url.empty())
    {
        _updateState = State::MANIFEST_PENDING;
        downloadManifest();
        return;
    }
    _updateState = State::VERSION_DOWNLOADING;
    _staging.make();
    _downloader->downloadAsync(url, _cacheVersionPath, kVersionId);
}

void AssetsManagerEx::parseVersion()
{
    if (_updateState != State::VERSION_DOWNLOADED)
        return;
    _remoteManifest->loadVersionFile(_cacheVersionPath);
    if (!_remoteManifest->isVersionLoaded())
    {
        _updateState = State::MANIFEST_PENDING;
        downloadManifest();
    }
    else if (announceRemoteVersion())
    {
        _updateState = State::MANIFEST_PENDING;
        downloadManifest();
    }
}

bool AssetsManagerEx::announceRemoteVersion()
{
    if (_localManifest->sameVersionAs(_remoteManifest))
    {
        // Nothing to stage: what the check downloaded goes, and with it any cut update of
        // another version.
        _staging.remove();
        _updateState = State::UP_TO_DATE;
        dispatchUpdateEvent(Code::ALREADY_CURRENT);
        return false;
    }
    _updateState = State::UPDATE_AVAILABLE;
    dispatchUpdateEvent(Code::NEW_VERSION_AVAILABLE);
    // A listener may have moved the flow on during the event.
    return _updateRequested && _updateState == State::UPDATE_AVAILABLE;
}

void AssetsManagerEx::downloadManifest()
{
    if (_updateState != State::MANIFEST_PENDING)
        return;
    const std::string& url = _localManifest->getManifestFileUrl();
    if (url.empty())
    {
        dispatchUpdateEvent(Code::MANIFEST_DOWNLOAD_FAILED);
        _updateState = State::IDLE;
        return;
    }
    _updateState = State::MANIFEST_DOWNLOADING;
    _staging.make();
    _downloader->downloadAsync(url, _tempManifestPath, kManifestId);
}

void AssetsManagerEx::parseManifest()
{
    if (_updateState != State::MANIFEST_DOWNLOADED || _readingRemoteManifest)
        return;
    // A manifest of thousands of assets takes longer to read than a frame lasts: read on a worker
    // into a manifest of its own, taken up on the main thread.
    _readingRemoteManifest = true;
    Manifest* parsed = new Manifest();
    auto collision = std::make_shared<std::string>();
    const bool started = runOffMainThread(
        [parsed, collision, path = _tempManifestPath] {
            parsed->loadManifestFile(path);
            *collision = firstPathCollision(*parsed);
        },
        [this, parsed, collision] { takeUpRemoteManifest(parsed, *collision); });
    if (!started)
        takeUpRemoteManifest(parsed, "it could not be read: no thread could be started");
}

void AssetsManagerEx::takeUpRemoteManifest(Manifest* parsed, const std::string& refusal)
{
    _readingRemoteManifest = false;
    // The temporary manifest shares the remote one's hold when they are the same.
    if (_tempManifest == _remoteManifest)
        _tempManifest = parsed;
    replaceManifest(_remoteManifest, parsed);
    if (!refusal.empty())
    {
        log("AssetsManagerEx: the manifest %s is refused: %s", _tempManifestPath.c_str(),
            refusal.c_str());
        // Never taken as a version: the next check reads the server's manifest again.
        if (_tempManifest == _remoteManifest)
            _tempManifest = nullptr;
        replaceManifest(_remoteManifest, new Manifest());
        replaceManifest(_tempManifest, new Manifest());
    }
    if (!_remoteManifest->isLoaded())
    {
        dispatchUpdateEvent(Code::MANIFEST_PARSE_FAILED);
        _updateState = State::IDLE;
    }
    else if (announceRemoteVersion())
    {
        startUpdate();
    }
}

void AssetsManagerEx::startUpdate()
{
    if (_updateState != State::UPDATE_AVAILABLE)
        return;
    _updateState = State::UPDATING;
    _updateRequested = false;
    _failedUnits.clear();
    _pendingUnits.clear();
    _diskFailed = false;
    _bytesByAsset.clear();
    _unitsTotal = _unitsWaiting = 0;
    _percent = _percentByFile = 0;
    _sizesCollected = 0;
    _totalBytes = 0;
    _downloadedBytes = 0;
    _sizesKnown = false;

    // A cut update of this version continues: the staging folder keeps what it verified, the
    // downloader skips those files and continues the partial ones. Else a fresh batch starts from
    // a staging folder holding only the downloaded manifest.
    const bool fresh = !_tempManifest->isLoaded() || !_tempManifest->sameVersionAs(_remoteManifest);
    if (fresh && _tempManifest != _remoteManifest)
    {
        _tempManifest->release();
        _tempManifest = _remoteManifest;
    }
    // The comparison of thousands of assets and the look at their files run on a worker. It only
    // reads the manifests, and nothing changes them on the main thread while the manager updates.
    auto plan = std::make_shared<BatchPlan>();
    const bool started = runOffMainThread(
        [plan, staging = _staging, local = _localManifest, remote = _remoteManifest,
         unfinished = fresh ? nullptr : _tempManifest] {
            *plan = planBatch(staging, local, remote, unfinished);
        },
        [this, plan, fresh] {
            if (!plan->changed)
            {
                updateSucceed();
                return;
            }
            _pendingUnits = std::move(plan->pending);
            for (const std::string& key : plan->done)
                _tempManifest->setAssetDownloadState(key, Manifest::AssetDownloadState::DONE);
            startBatch(
                fresh
                    ? "Start to update %d files from remote package."
                    : "Resuming from previous unfinished update, %d files remains to be finished.",
                std::move(plan->transfers));
        });
    if (!started)
        abandonUpdate();
}

Downloader::DownloadUnits AssetsManagerEx::unitsOfChanges(const Manifest* local,
                                                          const Manifest* remote,
                                                          const std::string& stagingPath,
                                                          bool& changed)
{
    const Manifest::AssetDiff diff = local->diffAssets(remote);
    changed = !diff.empty();
    Downloader::DownloadUnits units;
    const std::string& packageUrl = remote->getPackageUrl();
    for (const auto& [key, entry] : diff)
    {
        // Dropped assets stay in S until the switch, which leaves them behind.
        if (entry.change == Manifest::AssetChange::REMOVED)
            continue;
        if (!RelativeStoragePath::isSafe(entry.asset.path))
        {
            log("AssetsManagerEx: asset \"%s\" is skipped: its path may not leave the folder",
                key.c_str());
            continue;
        }
        units.emplace(key, Downloader::DownloadUnit{packageUrl + entry.asset.path,
                                                    stagingPath + entry.asset.path, key, false,
                                                    entry.asset.md5});
    }
    return units;
}

AssetsManagerEx::BatchPlan AssetsManagerEx::planBatch(const StagingFolder& staging,
                                                      const Manifest* local, const Manifest* remote,
                                                      const Manifest* unfinished)
{
    BatchPlan plan;
    const bool fresh = unfinished == nullptr;
    Downloader::DownloadUnits candidates;
    if (fresh)
    {
        candidates = unitsOfChanges(local, remote, staging.stagingPath(), plan.changed);
        // Whatever a cut update of another version left there goes, changes or not: the staging
        // folder becomes S.
        staging.clear({kTemporaryManifestFileName});
    }
    else
    {
        unfinished->collectUnfinishedUnits(candidates);
    }
    for (auto& [key, unit] : candidates)
    {
        // Continued when its partial file is there, whatever the saved state says.
        if (!fresh)
            unit.resume = exists(unit.storagePath + Downloader::kTemporarySuffix);
        if (installedAlready(staging, unit))
        {
            plan.done.push_back(key);
            continue;
        }
        // Made without following a link, as everything in the staging folder is.
        const std::string& stagingPath = staging.stagingPath();
        if (unit.storagePath.compare(0, stagingPath.size(), stagingPath) == 0)
        {
            const std::string folder = parentFolderOf(unit.storagePath);
            FolderWithin::make(stagingPath, folder.size() > stagingPath.size()
                                                ? folder.substr(stagingPath.size())
                                                : std::string());
        }
        plan.pending.emplace(key, std::move(unit));
    }
    // A fresh batch starts from the remote manifest, where every asset it does not fetch is done.
    if (fresh)
    {
        plan.done.clear();
        for (const auto& [key, entry] : remote->getAssetMap())
        {
            if (plan.pending.count(key) == 0)
                plan.done.push_back(key);
        }
    }
    plan.transfers = plan.pending;
    return plan;
}

void AssetsManagerEx::startBatch(const char* messageFormat, Downloader::DownloadUnits transfers)
{
    _unitsTotal = _unitsWaiting = static_cast<int>(_pendingUnits.size());
    _downloader->batchDownloadAsync(std::move(transfers), kBatchId);
    dispatchUpdateEvent(Code::PROGRESS, "", formatCount(messageFormat, _unitsTotal));
}

std::set<std::string> AssetsManagerEx::filesLeftBehind() const
{
    std::set<std::string> left = {kManifestFileName, kTemporaryManifestFileName, kVersionFileName};
    for (const auto& [key, entry] : _localManifest->getAssetMap())
    {
        if (_remoteManifest->getAssetMap().count(key) == 0)
            left.insert(entry.path);
    }
    return left;
}

std::vector<std::string> AssetsManagerEx::archivesToUnpack() const
{
    std::vector<std::string> archives;
    for (const auto& [key, entry] : _remoteManifest->getAssetMap())
    {
        if (entry.compressed && RelativeStoragePath::isSafe(entry.path))
            archives.push_back(entry.path);
    }
    return archives;
}

void AssetsManagerEx::updateSucceed()
{
    // Nothing else starts while the worker has the folders.
    _updateState = State::UPDATING;
    // Read on the worker, taken up here: made here, as every engine object is.
    Manifest* installed = new Manifest();
    auto completion = std::make_shared<Completion>();
    const bool started = runOffMainThread(
        [completion, installed, staging = _staging, archives = archivesToUnpack(),
         skipped = filesLeftBehind()] {
            *completion = installStagedVersion(staging, archives, skipped, installed);
        },
        [this, completion, installed] { takeUpInstalledVersion(*completion, installed); });
    if (!started)
    {
        installed->release();
        _updateState = State::UPDATE_FAILED;
        dispatchUpdateEvent(Code::UPDATE_INCOMPLETE);
    }
}

std::string AssetsManagerEx::ensureTrailingSlash(const std::string& path)
{
    return path.empty() || path.back() == '/' ? path : path + "/";
}

std::string AssetsManagerEx::parentFolderOf(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(0, separator);
}

std::vector<std::string>
AssetsManagerEx::decompressDownloadedArchives(const StagingFolder& staging,
                                              const std::vector<std::string>& archives)
{
    // The archives the batches fetched, still packed: a version is whole only once every one of
    // them has unpacked.
    std::vector<std::string> undecompressed;
    for (const std::string& relative : archives)
    {
        const std::string archive = staging.stagingPath() + relative;
        if (!exists(archive))
            continue;
        // Unpacked into its own folder.
        if (!ZipExtractor::extract(archive, ensureTrailingSlash(parentFolderOf(archive))))
            undecompressed.push_back(archive);
        std::remove(archive.c_str());
    }
    return undecompressed;
}

AssetsManagerEx::Completion
AssetsManagerEx::installStagedVersion(const StagingFolder& staging,
                                      const std::vector<std::string>& archives,
                                      const std::set<std::string>& skipped, Manifest* installed)
{
    Completion completion;
    completion.undecompressed = decompressDownloadedArchives(staging, archives);
    // The temporary manifest stays until the switch is made, so a game killed before it resumes.
    completion.staged =
        completion.undecompressed.empty() && staging.carryOverInstalledFiles(skipped)
        && StagingFolder::copyAsNewFile(staging.stagingPath() + kTemporaryManifestFileName,
                                        staging.stagingPath() + kManifestFileName);
    if (!completion.staged)
    {
        // Half a version is never switched in, nor kept to resume: the next update starts over.
        staging.remove();
        return completion;
    }
    completion.swapped = staging.swapIn();
    if (completion.swapped)
    {
        std::remove((staging.storagePath() + kTemporaryManifestFileName).c_str());
        // Read from its place in S, so its root folder is S.
        installed->loadManifestFile(staging.storagePath() + kManifestFileName);
    }
    return completion;
}

void AssetsManagerEx::takeUpInstalledVersion(const Completion& completion, Manifest* installed)
{
    for (const std::string& archive : completion.undecompressed)
        dispatchUpdateEvent(Code::DECOMPRESS_FAILED, "", "Unable to decompress file " + archive);
    if (!completion.staged)
    {
        installed->release();
        log("AssetsManagerEx: the new version could not be put together; %s stays as it was",
            _storagePath.c_str());
        abandonUpdate();
        return;
    }
    if (!completion.swapped)
    {
        installed->release();
        log("AssetsManagerEx: the new version could not replace %s; it is kept for the next try",
            _storagePath.c_str());
        _updateState = State::UPDATE_FAILED;
        dispatchUpdateEvent(Code::UPDATE_INCOMPLETE);
        return;
    }
    replaceManifest(_localManifest, installed);
    if (_tempManifest == _remoteManifest)
        _tempManifest = nullptr;
    replaceManifest(_remoteManifest, nullptr);
    replaceManifest(_tempManifest, new Manifest());
    _localManifest->putSearchPathsFirst();
    _updateState = State::UP_TO_DATE;
    dispatchUpdateEvent(Code::UPDATE_DONE);
}

void AssetsManagerEx::downloadFailedAssets()
{
    updateUnits(_failedUnits);
}

void AssetsManagerEx::updateUnits(const Downloader::DownloadUnits& units)
{
    if (!_ready)
    {
        dispatchUpdateEvent(Code::NO_LOCAL_MANIFEST);
        return;
    }
    if (_updateState == State::UPDATING || _localManifest == nullptr || !_localManifest->isLoaded()
        || _remoteManifest == nullptr || !_remoteManifest->isLoaded())
        return;
    if (!units.empty())
    {
        _updateState = State::UPDATING;
        _pendingUnits = units;
        _downloader->batchDownloadAsync(_pendingUnits, kBatchId);
    }
    else if (_unitsWaiting <= 0)
    {
        updateSucceed();
    }
}

void AssetsManagerEx::onError(const Downloader::Error& error)
{
    if (error.id == kVersionId)
    {
        // A missing version file only skips its step.
        _updateState = State::MANIFEST_PENDING;
        downloadManifest();
    }
    else if (error.id == kManifestId)
    {
        dispatchUpdateEvent(Code::MANIFEST_DOWNLOAD_FAILED, error.id, error.message,
                            error.curleCode, error.curlmCode);
        _updateState = State::IDLE;
    }
    else
    {
        const auto pending = _pendingUnits.find(error.id);
        if (pending != _pendingUnits.end())
        {
            _failedUnits.emplace(pending->first, pending->second);
            _diskFailed = _diskFailed || error.code == Downloader::ErrorCode::CANNOT_CREATE_FILE;
        }
        dispatchUpdateEvent(Code::ASSET_FAILED, error.id, error.message, error.curleCode,
                            error.curlmCode);
    }
}

void AssetsManagerEx::onProgress(double total, double downloaded, const std::string&,
                                 const std::string& id)
{
    if (id == kVersionId || id == kManifestId)
    {
        // Nothing is known of a reply without a length (chunked): 0, never a division by it.
        _percent = total > 0 ? static_cast<float>(100 * downloaded / total) : 0.f;
        dispatchUpdateEvent(Code::PROGRESS, id);
        return;
    }
    const auto known = _bytesByAsset.find(id);
    if (known == _bytesByAsset.end())
    {
        _tempManifest->setAssetDownloadState(id, Manifest::AssetDownloadState::IN_PROGRESS);
        _bytesByAsset.emplace(id, downloaded);
        _totalBytes += total;
        _downloadedBytes += downloaded;
        _sizesKnown = ++_sizesCollected == _unitsTotal;
    }
    else
    {
        // A running sum: a frame may bring a report for each of a thousand files.
        _downloadedBytes += downloaded - known->second;
        known->second = downloaded;
    }
    if (!_sizesKnown || _updateState != State::UPDATING || _totalBytes <= 0)
        return;
    const double sum = _downloadedBytes;
    const float percent = static_cast<float>(100 * sum / _totalBytes);
    if (static_cast<int>(percent) != static_cast<int>(_percent))
    {
        _percent = percent;
        dispatchUpdateEvent(Code::PROGRESS, id);
    }
}

void AssetsManagerEx::onSuccess(const std::string&, const std::string& storagePath,
                                const std::string& id)
{
    if (id == kVersionId)
    {
        _updateState = State::VERSION_DOWNLOADED;
        parseVersion();
    }
    else if (id == kManifestId)
    {
        _updateState = State::MANIFEST_DOWNLOADED;
        parseManifest();
    }
    else if (id == kBatchId)
    {
        if (_failedUnits.empty() && _unitsWaiting <= 0)
        {
            updateSucceed();
            return;
        }
        if (!_diskFailed)
        {
            // Kept to resume: verified files are not fetched again, archives stay packed.
            _tempManifest->saveToFile(_tempManifestPath);
            _updateState = State::UPDATE_FAILED;
            dispatchUpdateEvent(Code::UPDATE_INCOMPLETE);
            return;
        }
        // A file could not be written (a full disk): nothing staged is kept to fill it further.
        log("AssetsManagerEx: files of the update could not be written; %s is removed",
            _stagingPath.c_str());
        _updateState = State::UPDATING;
        if (!runOffMainThread([staging = _staging] { staging.remove(); },
                              [this] { abandonUpdate(); }))
            abandonUpdate();
    }
    else
    {
        const auto& assets = _remoteManifest->getAssetMap();
        const auto asset = assets.find(id);
        if (asset != assets.end())
            _tempManifest->setAssetDownloadState(id, Manifest::AssetDownloadState::DONE);
        if (_pendingUnits.count(id) != 0)
        {
            --_unitsWaiting;
            _percentByFile =
                static_cast<float>(100.0 * (_unitsTotal - _unitsWaiting) / _unitsTotal);
            dispatchUpdateEvent(Code::PROGRESS);
        }
        dispatchUpdateEvent(Code::ASSET_DONE, id);
        _failedUnits.erase(id);
    }
}

void AssetsManagerEx::dispatchUpdateEvent(Code code, const std::string& assetId,
                                          const std::string& message, int curleCode, int curlmCode)
{
    RaisedEvent raised{code, assetId, message, curleCode, curlmCode, _percent, _percentByFile};
    if (_waitingEvents.empty() && _eventDispatcher->isEnabled())
        return dispatch(raised);
    // A disabled dispatcher (a scene transition runs) would drop the event: it waits, with those
    // after it, until the dispatcher takes events again.
    _waitingEvents.push_back(std::move(raised));
    if (_waitingEvents.size() == 1)
        _mainThreadQueue->schedule([this](float) { dispatchWaitingEvents(); }, this, 0, false,
                                   kWaitingEventsKey);
}

void AssetsManagerEx::dispatchWaitingEvents()
{
    // A listener may raise more: they join the end of the line.
    while (!_waitingEvents.empty() && _eventDispatcher->isEnabled())
    {
        const RaisedEvent raised = std::move(_waitingEvents.front());
        _waitingEvents.pop_front();
        dispatch(raised);
    }
    if (_waitingEvents.empty())
        _mainThreadQueue->unschedule(kWaitingEventsKey, this);
}

void AssetsManagerEx::dispatch(const RaisedEvent& raised)
{
    EventAssetsManagerEx event(_eventName, this, raised.code, raised.percent, raised.percentByFile,
                               raised.assetId, raised.message, raised.curleCode, raised.curlmCode);
    _eventDispatcher->dispatchEvent(&event);
}

} // namespace kite::extension
