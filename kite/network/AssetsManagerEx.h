#pragma once

#include "kite/network/Downloader.h"
#include "kite/network/EventAssetsManagerEx.h"
#include "kite/network/Manifest.h"
#include "kite/network/StagingFolder.h"
#include "kite/runtime/Ref.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {
class EventDispatcher;
class FileUtils;
class Scheduler;
} // namespace kite

namespace kite::extension {

// Keeps a game's downloadable resources up to date from a server, all or nothing. It compares the
// local manifest (the built-in one, or the cached one of the last update) with the server's,
// fetches only new or changed files, each checked against its manifest digest, and switches to the
// new version in one step.
//
// Everything an update writes goes to a staging folder beside the storage folder S (S without its
// last "/" plus ".staging/"): the files, the temporary manifest with its download states, the
// unpacked archives. S and the search paths change only when the update completes: the files of S
// the new version keeps are carried into the staging folder as hard links, then S is moved aside
// (".old"), the staging folder becomes S and the old one is removed. A failed, cut or killed update
// leaves S as it was, and the next one continues where it stopped: files already verified are not
// asked for again, and partial ones continue. Archives stay packed until the end: the version is
// switched in only once every one has unpacked. What cannot be continued (an archive that does not
// unpack, a file that cannot be written, a version that cannot be put together) removes the
// staging folder, and the next update starts over. A manifest whose asset paths collide (see
// PathCollisions) is refused.
//
// Reading the remote manifest, the work at the start of a batch (comparing the manifests, emptying
// the staging folder, checking which files are there already) and at its end (unpacking, carrying
// over, the swap, reading the new manifest) run on a worker, so no frame waits on the disk or on a
// long parse; the manager holds itself until the worker is done.
//
// Steps are reported as EventAssetsManagerEx events, dispatched at once under getEventName().
// Main thread only.
class AssetsManagerEx : public Ref
{
public:
    enum class State
    {
        IDLE = 0,
        VERSION_PENDING,
        VERSION_DOWNLOADING,
        VERSION_DOWNLOADED,
        MANIFEST_PENDING,
        MANIFEST_DOWNLOADING,
        MANIFEST_DOWNLOADED,
        UPDATE_AVAILABLE,
        UPDATING,
        UP_TO_DATE,
        UPDATE_FAILED,
    };

    static constexpr const char* kVersionId = "@version";
    static constexpr const char* kManifestId = "@manifest";
    static constexpr const char* kBatchId = "@batch_update";
    static constexpr const char* kVersionFileName = "version.manifest";
    static constexpr const char* kManifestFileName = "project.manifest";
    static constexpr const char* kTemporaryManifestFileName = "project.manifest.temp";
    static constexpr const char* kEventNamePrefix = "__kt_assets_manager_";
    static constexpr int kConnectTimeoutSeconds = 8;

    // `manifestUrl`: the built-in manifest; `storagePath`: the storage folder, made when missing (a
    // relative one under the writable path).
    static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);
    AssetsManagerEx(const std::string& manifestUrl, const std::string& storagePath);
    ~AssetsManagerEx() override;

    void checkUpdate();
    void update();
    // Fetches again the files that failed in the last batch.
    void downloadFailedAssets();

    State getState() const { return _updateState; }
    const std::string& getStoragePath() const { return _storagePath; }
    const std::string& getStagingPath() const { return _stagingPath; }
    const Manifest* getLocalManifest() const { return _localManifest; }
    // Null after a completed update.
    const Manifest* getRemoteManifest() const { return _remoteManifest; }
    // The name of this manager's events and its listeners' id, unique in the process.
    const std::string& getEventName() const { return _eventName; }

    // Versions compare part by part between dots: two parts of digits as numbers, others byte by
    // byte; a version that is a prefix of the other is the smaller. Negative, 0 or positive.
    static int compareVersions(const std::string& a, const std::string& b);

    // Where tests stop the switch to a new version, as a killed game would.
    using SwapStop = StagingFolder::SwapStop;
    static void setSwapStopForTesting(SwapStop stop);

private:
    void onError(const Downloader::Error& error);
    void onProgress(double total, double downloaded, const std::string& url, const std::string& id);
    void onSuccess(const std::string& url, const std::string& storagePath, const std::string& id);

    void setUpManifests();
    void chooseLocalManifest();
    void downloadVersion();
    void parseVersion();
    void downloadManifest();
    void parseManifest();
    // Event 4 when the remote version is the local one, else event 3; true when the update goes on.
    bool announceRemoteVersion();
    void startUpdate();
    // Takes up the remote manifest read on a worker, then announces its version; a manifest refused
    // (its paths collide) is never taken as a version.
    void takeUpRemoteManifest(Manifest* parsed, const std::string& refusal);
    // Ends an update that cannot go on: the remote and temporary manifests are dropped, so the next
    // update starts over from the server's manifest, and UPDATE_INCOMPLETE is raised.
    void abandonUpdate();
    // Runs on a worker: the units to fetch and the assets to mark done. A fresh batch (no
    // `unfinished` manifest) fetches what `remote` adds or changes against `local`; a resumed one
    // what `unfinished` has not done. Files already verified in place need no transfer.
    struct BatchPlan
    {
        Downloader::DownloadUnits pending;
        // The downloader's own copy of `pending`, made here rather than on the main thread.
        Downloader::DownloadUnits transfers;
        std::vector<std::string> done;
        // False when the versions differ and no asset does: nothing to fetch.
        bool changed = true;
    };
    static BatchPlan planBatch(const StagingFolder& staging, const Manifest* local,
                               const Manifest* remote, const Manifest* unfinished);
    // The new and changed assets of `remote` against `local`; `changed` says whether any differs.
    static Downloader::DownloadUnits unitsOfChanges(const Manifest* local, const Manifest* remote,
                                                    const std::string& stagingPath, bool& changed);
    void startBatch(const char* messageFormat, Downloader::DownloadUnits transfers);
    // The path with "/" at its end, unless it is empty or has one.
    static std::string ensureTrailingSlash(const std::string& path);
    // The text before the last "/" or "\", without it; the whole text when there is none.
    static std::string parentFolderOf(const std::string& path);
    // Completion: the worker puts the new version in place, then the manager takes it up.
    void updateSucceed();
    struct Completion
    {
        std::vector<std::string> undecompressed;
        // The staging folder held the whole new version; false: it was removed.
        bool staged = false;
        bool swapped = false;
    };
    // Unpacks each of the archives that arrived into its own folder and removes it; says those
    // that did not unpack.
    static std::vector<std::string>
    decompressDownloadedArchives(const StagingFolder& staging,
                                 const std::vector<std::string>& archives);
    static Completion installStagedVersion(const StagingFolder& staging,
                                           const std::vector<std::string>& archives,
                                           const std::set<std::string>& skipped,
                                           Manifest* installed);
    void takeUpInstalledVersion(const Completion& completion, Manifest* installed);
    void updateUnits(const Downloader::DownloadUnits& units);
    // The paths of the remote manifest's archives, unpacked when the new version is put together.
    std::vector<std::string> archivesToUnpack() const;
    // Dispatched at once, or, while the event dispatcher is disabled (a scene transition), kept in
    // order and dispatched at the first frame it takes events again.
    void dispatchUpdateEvent(EventAssetsManagerEx::EventCode code, const std::string& assetId = "",
                             const std::string& message = "", int curleCode = 0, int curlmCode = 0);
    struct RaisedEvent
    {
        EventAssetsManagerEx::EventCode code;
        std::string assetId;
        std::string message;
        int curleCode;
        int curlmCode;
        float percent;
        float percentByFile;
    };
    void dispatchWaitingEvents();
    void dispatch(const RaisedEvent& raised);
    // Event 0 when the manager cannot update; true when it can.
    bool checkReady();

    // The files of S the new version does not take: the manifests' own and those of the assets it
    // drops.
    std::set<std::string> filesLeftBehind() const;
    // Runs `work` on a thread of its own, then `done` on the main thread during a scheduler tick,
    // holding the manager until then; false, running neither, when no thread can be started.
    bool runOffMainThread(std::function<void()> work, std::function<void()> done);

    static void replaceManifest(Manifest*& slot, Manifest* manifest);

    std::string _eventName;
    EventDispatcher* _eventDispatcher;
    Scheduler* _mainThreadQueue;
    FileUtils* _fileUtils;
    State _updateState = State::IDLE;
    std::shared_ptr<Downloader> _downloader;
    std::string _storagePath;
    StagingFolder _staging{""};
    std::string _stagingPath;
    std::string _cacheVersionPath;
    std::string _cacheManifestPath;
    std::string _tempManifestPath;
    std::string _manifestUrl;
    Manifest* _localManifest = nullptr;
    // May be the same object as _remoteManifest.
    Manifest* _tempManifest = nullptr;
    Manifest* _remoteManifest = nullptr;
    bool _updateRequested = false;
    // The remote manifest is being read on a worker.
    bool _readingRemoteManifest = false;
    Downloader::DownloadUnits _pendingUnits;
    Downloader::DownloadUnits _failedUnits;
    // A file of the batch could not be written: what is staged cannot be resumed.
    bool _diskFailed = false;
    std::deque<RaisedEvent> _waitingEvents;
    float _percent = 0;
    float _percentByFile = 0;
    bool _sizesKnown = false;
    int _sizesCollected = 0;
    double _totalBytes = 0;
    double _downloadedBytes = 0;
    std::unordered_map<std::string, double> _bytesByAsset;
    int _unitsTotal = 0;
    int _unitsWaiting = 0;
    bool _ready = false;
};

} // namespace kite::extension
