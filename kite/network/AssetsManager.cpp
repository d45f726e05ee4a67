#include "kite/network/AssetsManager.h"

#include "kite/events/Scheduler.h"
#include "kite/network/StagingFolder.h"
#include "kite/network/ZipExtractor.h"
#include "kite/platform/CurlAdapter.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/UserDefault.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Log.h"

#include <sys/types.h>

#include <cstdio>
#include <filesystem>

namespace kite::extension {

using network::CurlTransfer;
using network::TransferOptions;
using network::TransferOutcome;

namespace {

namespace fs = std::filesystem;

// Set on an update's worker thread, whose notices ride on the worker's hold of its manager.
thread_local bool onUpdateWorker = false;

std::string textOf(const char* text)
{
    return text != nullptr ? text : "";
}

std::string withTrailingSlash(const std::string& path)
{
    return path.empty() || path.back() == '/' ? path : path + "/";
}

// The delegate `create` makes: each notice calls its callback, when there is one.
class CallbackDelegate : public AssetsManagerDelegateProtocol
{
public:
    CallbackDelegate(AssetsManager::ErrorCallback error, AssetsManager::ProgressCallback progress,
                     AssetsManager::SuccessCallback success)
        : _error(std::move(error))
        , _progress(std::move(progress))
        , _success(std::move(success))
    {
    }

    void onError(AssetsManagerError errorCode) override
    {
        if (_error)
            _error(static_cast<int>(errorCode));
    }

    void onProgress(int percent) override
    {
        if (_progress)
            _progress(percent);
    }

    void onSuccess() override
    {
        if (_success)
            _success();
    }

private:
    AssetsManager::ErrorCallback _error;
    AssetsManager::ProgressCallback _progress;
    AssetsManager::SuccessCallback _success;
};

// The version file's text, kept whole: it is a few bytes, and a longer one is no version file.
class VersionText : public network::TransferListener
{
public:
    explicit VersionText(std::string& text)
        : _text(text)
    {
    }
    bool onBody(const char* bytes, size_t size) override
    {
        _text.append(bytes, size);
        return true;
    }

private:
    std::string& _text;
};

// The package, written to its file as it comes, with its progress in whole percents.
class PackageFile : public network::TransferListener
{
public:
    PackageFile(FILE* file, std::function<void(int)> percentChanged)
        : _file(file)
        , _percentChanged(std::move(percentChanged))
    {
    }
    bool onBody(const char* bytes, size_t size) override
    {
        return std::fwrite(bytes, 1, size, _file) == size;
    }
    bool onProgress(long long total, long long downloaded, long long, long long) override
    {
        // Nothing is known until the server tells the size.
        if (total > 0)
            _percentChanged(static_cast<int>(static_cast<double>(downloaded) / total * 100));
        return true;
    }

private:
    FILE* _file;
    std::function<void(int)> _percentChanged;
};

// The settings both transfers share: a bounded wait to connect, a transfer slower than 1 byte per
// second for a while given up, and a 4xx or 5xx reply taken as a failure, not a version text or a
// package.
TransferOptions transferOptions(const std::string& url, unsigned int connectSeconds)
{
    TransferOptions options;
    options.url = url;
    options.connectTimeoutSeconds = static_cast<long>(connectSeconds);
    options.stallSeconds = AssetsManager::kLowSpeedSeconds;
    options.failOnHttpError = true;
    return options;
}

// The largest version file read: a version text is a few bytes.
constexpr unsigned long long kMaxVersionFileBytes = 64 * 1024;

} // namespace

// What one update works on, copied when it starts so that setters called meanwhile change nothing
// under the worker.
struct AssetsManager::Job
{
    std::string storagePath;
    std::string packageUrl;
    std::string version;
    std::string downloadedVersion;
    unsigned int connectSeconds = kDefaultConnectSeconds;
};

AssetsManager::AssetsManager(const char* packageUrl, const char* versionFileUrl,
                             const char* storagePath)
    : _storagePath(withTrailingSlash(textOf(storagePath)))
    , _packageUrl(textOf(packageUrl))
    , _versionFileUrl(textOf(versionFileUrl))
    , _mainThreadQueue(getScheduler())
{
    _mainThreadQueue->retain();
}

AssetsManager::~AssetsManager()
{
    releaseDelegate();
    _mainThreadQueue->release();
}

AssetsManager* AssetsManager::create(const char* packageUrl, const char* versionFileUrl,
                                     const char* storagePath, ErrorCallback errorCallback,
                                     ProgressCallback progressCallback,
                                     SuccessCallback successCallback)
{
    auto* manager = new (std::nothrow) AssetsManager(packageUrl, versionFileUrl, storagePath);
    if (manager == nullptr)
        return nullptr;
    auto* delegate = new (std::nothrow) CallbackDelegate(
        std::move(errorCallback), std::move(progressCallback), std::move(successCallback));
    manager->setDelegate(delegate);
    manager->_ownsDelegate = delegate != nullptr;
    manager->autorelease();
    return manager;
}

void AssetsManager::releaseDelegate()
{
    if (_ownsDelegate)
        delete _delegate;
    else if (_heldDelegate != nullptr)
        _heldDelegate->release();
    _delegate = nullptr;
    _heldDelegate = nullptr;
    _ownsDelegate = false;
}

void AssetsManager::setDelegate(AssetsManagerDelegateProtocol* delegate)
{
    if (delegate == _delegate)
        return;
    // Looked at now, while it is alive: a delegate that is not a Ref may be gone by the time the
    // manager lets go of it.
    Ref* held = dynamic_cast<Ref*>(delegate);
    if (held != nullptr)
        held->retain();
    releaseDelegate();
    _delegate = delegate;
    _heldDelegate = held;
}

void AssetsManager::setStoragePath(const char* storagePath)
{
    _storagePath = withTrailingSlash(textOf(storagePath));
}

void AssetsManager::setPackageUrl(const char* packageUrl)
{
    _packageUrl = textOf(packageUrl);
}

void AssetsManager::setVersionFileUrl(const char* versionFileUrl)
{
    _versionFileUrl = textOf(versionFileUrl);
}

std::string AssetsManager::makeHashedKey(const char* prefix) const
{
    // The standard library's string hash, as its unordered containers use it: stable from run to
    // run, so the keys of earlier runs are found again.
    char key[128];
    std::snprintf(key, sizeof(key), "%s%zd", prefix,
                  static_cast<ssize_t>(std::hash<std::string>{}(_packageUrl)));
    return key;
}

std::string AssetsManager::getVersion()
{
    return UserDefault::getInstance()->getStringForKey(
        makeHashedKey(kCurrentVersionPrefix).c_str());
}

void AssetsManager::deleteVersion()
{
    UserDefault::getInstance()->setStringForKey(makeHashedKey(kCurrentVersionPrefix).c_str(), "");
}

void AssetsManager::post(std::function<void(AssetsManager&)> notice)
{
    // On the worker the manager is already held until its last notice, which the main thread takes
    // after every earlier one; counting there would race with the main thread's own counting.
    const bool hold = !onUpdateWorker;
    if (hold)
        retain();
    _mainThreadQueue->performFunctionInMainThread([this, hold, notice = std::move(notice)] {
        notice(*this);
        if (hold)
            release();
    });
}

void AssetsManager::notifyError(ErrorCode code)
{
    post([code](AssetsManager& manager) {
        if (manager._delegate != nullptr)
            manager._delegate->onError(code);
    });
}

bool AssetsManager::checkUpdate()
{
    if (_versionFileUrl.empty())
        return false;
    _version.clear();
    CurlTransfer transfer;
    VersionText text(_version);
    TransferOptions options = transferOptions(
        _versionFileUrl, _connectionTimeout != 0 ? _connectionTimeout : kDefaultConnectSeconds);
    options.maxBodyBytes = kMaxVersionFileBytes;
    if (!transfer.prepare(std::move(options), text))
        return false;
    const TransferOutcome outcome = transfer.perform();
    if (!outcome.ok())
    {
        log("AssetsManager: the version file %s could not be fetched: %s", _versionFileUrl.c_str(),
            outcome.explanation().c_str());
        notifyError(ErrorCode::NETWORK);
        return false;
    }
    if (_version == getVersion())
    {
        notifyError(ErrorCode::NO_NEW_VERSION);
        FileUtils::getInstance()->putSearchPathFirst(_storagePath);
        return false;
    }
    return true;
}

void AssetsManager::update()
{
    if (_isDownloading.exchange(true))
        return;
    if (_versionFileUrl.empty() || _packageUrl.empty()
        || _packageUrl.find(".zip") == std::string::npos)
    {
        _isDownloading = false;
        return;
    }
    if (_storagePath.empty())
    {
        // The package would land in whatever folder the game runs from: refused.
        log("AssetsManager: no storage folder given; nothing will be updated");
        _isDownloading = false;
        return;
    }
    if (!checkUpdate())
    {
        _isDownloading = false;
        return;
    }
    _downloadedVersion = UserDefault::getInstance()->getStringForKey(
        makeHashedKey(kDownloadedVersionPrefix).c_str());
    _lastPercent = 0;
    Job job{_storagePath, _packageUrl, _version, _downloadedVersion,
            _connectionTimeout != 0 ? _connectionTimeout : kDefaultConnectSeconds};
    // The worker's own hold, let go on the main thread after its last notice.
    retain();
    const bool started =
        WorkerThreads::start("the update of " + _packageUrl, _mainThreadQueue,
                             [this, job = std::move(job)] {
                                 onUpdateWorker = true;
                                 runUpdate(job);
                                 _isDownloading = false;
                                 post([](AssetsManager& manager) { manager.release(); });
                             })
        != nullptr;
    if (!started)
    {
        _isDownloading = false;
        release();
    }
}

void AssetsManager::runUpdate(const Job& job)
{
    const std::string downloadedKey = makeHashedKey(kDownloadedVersionPrefix);
    if (job.version != job.downloadedVersion)
    {
        if (!downloadPackage(job))
            return;
        post([downloadedKey, version = job.version](AssetsManager&) {
            UserDefault::getInstance()->setStringForKey(downloadedKey.c_str(), version);
            UserDefault::getInstance()->flush();
        });
    }
    if (!installPackage(job))
    {
        // Fetched again next time: the downloaded version is cleared.
        std::remove((job.storagePath + kTemporaryPackageName).c_str());
        post([downloadedKey](AssetsManager& manager) {
            UserDefault::getInstance()->setStringForKey(downloadedKey.c_str(), "");
            UserDefault::getInstance()->flush();
            if (manager._delegate != nullptr)
                manager._delegate->onError(ErrorCode::UNCOMPRESS);
        });
        return;
    }
    post([downloadedKey, currentKey = makeHashedKey(kCurrentVersionPrefix),
          job](AssetsManager& manager) {
        UserDefault* defaults = UserDefault::getInstance();
        defaults->setStringForKey(currentKey.c_str(), job.version);
        defaults->setStringForKey(downloadedKey.c_str(), "");
        defaults->flush();
        FileUtils::getInstance()->putSearchPathFirst(job.storagePath);
        std::remove((job.storagePath + kTemporaryPackageName).c_str());
        if (manager._delegate != nullptr)
            manager._delegate->onSuccess();
    });
}

bool AssetsManager::downloadPackage(const Job& job)
{
    std::error_code error;
    fs::create_directories(job.storagePath, error);
    const std::string packagePath = job.storagePath + kTemporaryPackageName;
    FILE* package = std::fopen(packagePath.c_str(), "wb");
    if (package == nullptr)
    {
        log("AssetsManager: the package file %s could not be created", packagePath.c_str());
        notifyError(ErrorCode::CREATE_FILE);
        return false;
    }
    PackageFile file(package, [this](int percent) {
        if (_lastPercent.exchange(percent) == percent)
            return;
        post([percent](AssetsManager& owner) {
            if (owner._delegate != nullptr)
                owner._delegate->onProgress(percent);
        });
    });
    CurlTransfer transfer;
    const bool prepared =
        transfer.prepare(transferOptions(job.packageUrl, job.connectSeconds), file);
    const TransferOutcome outcome = prepared ? transfer.perform() : TransferOutcome();
    const bool closed = std::fclose(package) == 0;
    if (!prepared || !outcome.ok() || !closed)
    {
        log("AssetsManager: the package %s could not be fetched: %s", job.packageUrl.c_str(),
            prepared ? outcome.explanation().c_str() : "the transfer could not be made");
        std::remove(packagePath.c_str());
        notifyError(ErrorCode::NETWORK);
        return false;
    }
    return true;
}

bool AssetsManager::installPackage(const Job& job)
{
    const StagingFolder staging(job.storagePath);
    staging.finishInterruptedSwap();
    // A fresh staging folder holding the installed version, the package unpacked over it.
    staging.clear();
    if (!staging.carryOverInstalledFiles({kTemporaryPackageName})
        || !ZipExtractor::extract(job.storagePath + kTemporaryPackageName, staging.stagingPath()))
    {
        log("AssetsManager: the package of version %s did not unpack; the installed version stays",
            job.version.c_str());
        staging.remove();
        return false;
    }
    if (!staging.swapIn())
    {
        log("AssetsManager: the new version could not replace %s", job.storagePath.c_str());
        return false;
    }
    return true;
}

} // namespace kite::extension
