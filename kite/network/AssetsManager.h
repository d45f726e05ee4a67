#pragma once

#include "kite/network/AssetsManagerDelegateProtocol.h"
#include "kite/scene/Node.h"

#include <atomic>
#include <functional>
#include <string>

namespace kite {
class Scheduler;
} // namespace kite

namespace kite::extension {

// Updates a game's resources from one zip package. `checkUpdate` fetches a small version file and
// compares its text with the version installed for this package URL (kept in the user defaults);
// `update` then downloads the package on a worker thread and installs it into the storage folder,
// which it puts first in the file search paths, so what the package holds takes the place of what
// ships with the game.
//
// Installing is all or nothing: the package is unpacked into a staging folder that starts as hard
// links of the storage folder, and the staging folder then replaces the storage folder in one
// switch (see StagingFolder). A package that fails to unpack, holds an entry that would leave the
// folder or whose CRC-32 does not match, leaves the installed version exactly as it was.
//
// Notices reach the delegate on the main thread. The manager holds itself while an update runs,
// so a script may drop it at any time.
class AssetsManager : public Node
{
public:
    using ErrorCode = AssetsManagerError;

    // User-defaults key prefixes, followed by the package URL's hash (makeHashedKey).
    static constexpr const char* kCurrentVersionPrefix = "current-version-code";
    static constexpr const char* kDownloadedVersionPrefix = "downloaded-version-code";
    static constexpr const char* kTemporaryPackageName = "kite-update-temp-package.zip";
    // Allowed to connect when no connection timeout is set: the check runs on the main thread.
    static constexpr unsigned int kDefaultConnectSeconds = 10;
    // A transfer slower than 1 byte per second for this long is given up.
    static constexpr long kLowSpeedSeconds = 5;

    using ErrorCallback = std::function<void(int)>;
    using ProgressCallback = std::function<void(int)>;
    using SuccessCallback = std::function<void()>;

    // Arguments may be null (empty). A non-empty storage path gets a trailing "/".
    AssetsManager(const char* packageUrl = nullptr, const char* versionFileUrl = nullptr,
                  const char* storagePath = nullptr);
    ~AssetsManager() override;

    // A manager whose own delegate calls the callbacks (an empty one is skipped). Autoreleased.
    static AssetsManager* create(const char* packageUrl, const char* versionFileUrl,
                                 const char* storagePath, ErrorCallback errorCallback,
                                 ProgressCallback progressCallback,
                                 SuccessCallback successCallback);

    // Fetches the version file, blocking; true when it names another version than the installed one.
    virtual bool checkUpdate();
    // Starts an update unless one runs; returns at once.
    virtual void update();

    // The installed version, and its removal (not flushed).
    std::string getVersion();
    void deleteVersion();

    void setStoragePath(const char* storagePath);
    const char* getStoragePath() const { return _storagePath.c_str(); }
    void setPackageUrl(const char* packageUrl);
    const char* getPackageUrl() const { return _packageUrl.c_str(); }
    void setVersionFileUrl(const char* versionFileUrl);
    const char* getVersionFileUrl() const { return _versionFileUrl.c_str(); }
    void setConnectionTimeout(unsigned int seconds) { _connectionTimeout = seconds; }
    unsigned int getConnectionTimeout() const { return _connectionTimeout; }

    // A delegate that is a Ref is held until replaced or the manager goes; one made by `create`
    // is deleted then.
    void setDelegate(AssetsManagerDelegateProtocol* delegate);
    AssetsManagerDelegateProtocol* getDelegate() const { return _delegate; }

    // The user-defaults key of `prefix` for this manager's package URL.
    std::string makeHashedKey(const char* prefix) const;
    // The version text the last check fetched.
    const std::string& getFetchedVersion() const { return _version; }
    bool isUpdating() const { return _isDownloading; }

private:
    struct Job;

    void runUpdate(const Job& job);
    bool downloadPackage(const Job& job);
    bool installPackage(const Job& job);
    // Runs `notice` on the main thread on a later frame, the manager held until then.
    void post(std::function<void(AssetsManager&)> notice);
    void notifyError(ErrorCode code);
    void releaseDelegate();

    std::string _storagePath;
    std::string _version;
    std::string _packageUrl;
    std::string _versionFileUrl;
    std::string _downloadedVersion;
    unsigned int _connectionTimeout = 0;
    AssetsManagerDelegateProtocol* _delegate = nullptr;
    // The delegate as the Ref the manager retains, when it is one.
    Ref* _heldDelegate = nullptr;
    std::atomic<bool> _isDownloading{false};
    bool _ownsDelegate = false;
    // The last percent reported by this manager's update, 0 when it starts.
    std::atomic<int> _lastPercent{0};
    Scheduler* _mainThreadQueue;
};

} // namespace kite::extension
