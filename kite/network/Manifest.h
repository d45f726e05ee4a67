#pragma once

#include "kite/network/Downloader.h"
#include "kite/runtime/Ref.h"

#include "kite/runtime/RapidJsonHeaders.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kite {
class FileUtils;
} // namespace kite

namespace kite::extension {

// One version of the game's downloadable resources, read from a JSON manifest (or only its version
// keys, from a version file): where newer manifests are fetched, the version with its group
// versions, the base URL of the files, every file with its MD5 and download state, and the search
// paths that make the files visible. The JSON document is kept as read, with the download states
// set since, and is what is saved. Main thread only.
//
// Every path a manifest gives is checked before it becomes a file path (units, search paths): a
// path that could leave the manifest's folder is never used.
class Manifest : public Ref
{
public:
    enum class AssetDownloadState
    {
        NOT_STARTED = 0,
        IN_PROGRESS = 1,
        DONE = 2,
    };

    enum class AssetChange
    {
        // Only in the other manifest.
        NEW = 0,
        // Only in this manifest.
        REMOVED = 1,
        // In both, with other digests.
        CHANGED = 2,
    };

    struct AssetEntry
    {
        std::string md5;
        std::string path;
        // The file is a zip archive, unpacked into its own folder after an update.
        bool compressed = false;
        // Values outside the enumeration read from a file are kept as read.
        AssetDownloadState downloadState = AssetDownloadState::NOT_STARTED;
    };

    struct AssetDiffEntry
    {
        AssetEntry asset;
        AssetChange change = AssetChange::NEW;
    };

    using AssetMap = std::unordered_map<std::string, AssetEntry>;
    using AssetDiff = std::unordered_map<std::string, AssetDiffEntry>;

    // Deeper JSON is refused as a broken file: saving walks the document recursively.
    static constexpr int kMaxJsonDepth = 64;

    // Reads the manifest at `manifestUrl` when it is not empty.
    explicit Manifest(const std::string& manifestUrl = "");
    ~Manifest() override;

    bool isVersionLoaded() const { return _versionLoaded; }
    bool isLoaded() const { return _loaded; }
    // Ends in "/" unless empty.
    const std::string& getPackageUrl() const { return _packageUrl; }
    const std::string& getManifestFileUrl() const { return _remoteManifestUrl; }
    const std::string& getVersionFileUrl() const { return _remoteVersionUrl; }
    const std::string& getVersion() const { return _version; }
    const std::string& getEngineVersion() const { return _engineVersion; }
    // The folder of the last manifest file read, with its trailing separator.
    const std::string& getManifestRoot() const { return _manifestRoot; }
    // The root folder first, then the full paths of the search-path entries from last to first.
    std::vector<std::string> getSearchPaths() const;

    // Reads the whole manifest; a missing, empty or broken file leaves it unloaded (logged).
    void loadManifestFile(const std::string& manifestUrl);
    // Reads only the version keys.
    void loadVersionFile(const std::string& versionUrl);

    // Same version text and the same groups, in the same order, with the same versions.
    bool sameVersionAs(const Manifest* other) const;
    // By asset key: what `other` adds, removes or changes (other digest) against this one.
    AssetDiff diffAssets(const Manifest* other) const;
    // Adds a unit under its key (an existing key stays) for every asset not yet done: fetched from
    // the package URL into the root folder, checked against its MD5, continued when in progress.
    void collectUnfinishedUnits(Downloader::DownloadUnits& units) const;
    // Puts the root folder and the search paths in front of the file utilities' search paths,
    // taking out earlier copies of them, so calling it again changes nothing.
    void putSearchPathsFirst() const;

    const AssetMap& getAssetMap() const { return _assets; }
    // Sets the state in memory and in the document; a key that is not an asset changes nothing.
    void setAssetDownloadState(const std::string& key, AssetDownloadState state);
    // Writes the document, indented by 4 spaces, with one final newline; false (logged) on failure.
    bool saveToFile(const std::string& path) const;

private:
    void reset();
    // Parses the file into the document; true when its root is an object.
    bool readJsonFile(const std::string& path);
    void loadVersionKeys();
    void loadManifestKeys();
    static AssetEntry readAssetEntry(const std::string& key, const rapidjson::Value& value);
    // The root folder joined with an entry, ending in "/"; "" for an entry that may not be used.
    std::string searchPathOf(const std::string& entry) const;

    bool _versionLoaded = false;
    bool _loaded = false;
    FileUtils* _fileUtils;
    std::string _manifestRoot;
    std::string _packageUrl;
    std::string _remoteManifestUrl;
    std::string _remoteVersionUrl;
    std::string _version;
    std::vector<std::string> _groups;
    std::unordered_map<std::string, std::string> _groupVersions;
    std::string _engineVersion;
    AssetMap _assets;
    // Each asset's object in the document, found once when it is read: an update sets the state of
    // thousands of them. The document's asset objects never move while it is kept.
    std::unordered_map<std::string, rapidjson::Value*> _assetObjects;
    std::vector<std::string> _searchPaths;
    rapidjson::Document _document;
};

} // namespace kite::extension
