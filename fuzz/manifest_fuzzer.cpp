// Reads bytes as a manifest and as a version file, compares and diffs them against a fixed
// manifest, collects their units, puts their search paths first into the file utilities and saves
// the document back. No unit's storage path and no search path may leave the manifest's folder.
#include "fuzz/FuzzScratchFile.h"
#include "kite/network/Manifest.h"
#include "kite/network/RelativeStoragePath.h"
#include "kite/platform/FileUtils.h"

#include <cstdlib>
#include <string>

namespace {

using kite::extension::Downloader;
using kite::extension::Manifest;

const char kFixedManifest[] = R"({"version": "1.0", "groupVersions": {"1": "a", "2": "b"},
    "packageUrl": "http://127.0.0.1/pack", "assets": {"a.png": {"md5": "00"},
    "b/c.lua": {"md5": "11", "downloadState": 1}, "d.zip": {"md5": "22", "compressed": true}},
    "searchPaths": ["b", "d/"]})";

// Inside `root`: the root itself, or the root followed by a path that passes the check.
void requireInside(const std::string& path, const std::string& root)
{
    if (path.compare(0, root.size(), root) != 0)
        std::abort();
    std::string rest = path.substr(root.size());
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    if (!rest.empty() && !kite::extension::RelativeStoragePath::isSafe(rest))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile input(".manifest");
    static kite::fuzz::FuzzScratchFile fixedFile(".fixed.manifest");
    static kite::fuzz::FuzzScratchFile savedFile(".saved.manifest");
    static const std::string fixedPath = fixedFile.write(
        reinterpret_cast<const uint8_t*>(kFixedManifest), sizeof kFixedManifest - 1);
    const std::string& path = input.write(data, size);
    const std::string root = path.substr(0, path.find_last_of('/') + 1);

    auto* manifest = new Manifest(path);
    auto* version = new Manifest();
    version->loadVersionFile(path);
    auto* fixed = new Manifest(fixedPath);
    manifest->sameVersionAs(fixed);
    fixed->sameVersionAs(version);
    manifest->diffAssets(fixed);
    fixed->diffAssets(manifest);

    Downloader::DownloadUnits units;
    manifest->collectUnfinishedUnits(units);
    for (const auto& entry : units)
        requireInside(entry.second.storagePath, root);

    // A manifest that did not load has no folder of its own to stay in.
    kite::FileUtils* files = kite::FileUtils::getInstance();
    files->setSearchPaths({});
    const std::string resourceRoot = files->getDefaultResourceRootPath();
    manifest->putSearchPathsFirst();
    if (manifest->isLoaded())
    {
        for (const std::string& searchPath : manifest->getSearchPaths())
            requireInside(searchPath, root);
        for (const std::string& searchPath : files->getSearchPaths())
        {
            if (searchPath != resourceRoot)
                requireInside(searchPath, root);
        }
    }

    if (!manifest->getAssetMap().empty())
        manifest->setAssetDownloadState(manifest->getAssetMap().begin()->first,
                                        Manifest::AssetDownloadState::DONE);
    static const uint8_t nothing = 0;
    manifest->saveToFile(savedFile.write(&nothing, 0));

    manifest->release();
    version->release();
    fixed->release();
    return 0;
}
