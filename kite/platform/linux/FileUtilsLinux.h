#pragma once

#include "kite/platform/FileUtils.h"

namespace kite {

// FileUtils on Linux. The game's read-only resource folder plays the part of an application
// bundle: relative names are found under it. The writable and caches folders follow the XDG base
// directories ($XDG_DATA_HOME/kite/ and $XDG_CACHE_HOME/kite/) unless set explicitly; once the
// running game is named, its writable folder is one of its own inside the first. Property lists
// are read in XML or binary form and written as XML.
class FileUtilsLinux : public FileUtils
{
public:
    // The resource root starts as the working directory of the process.
    FileUtilsLinux();

    // The game folder that relative names resolve under; a final "/" is added when missing.
    // Changing it forgets every cached path.
    void setResourceRootPath(const std::string& path);
    // The game's folder as a process setting: the shared instance takes it at once, and every
    // instance made after a destroyInstance takes it again, so a game that resets its file
    // utilities still finds its own files. Main thread.
    static void setGameResourceRootPath(const std::string& path);
    std::string getResourceRootPath() const;
    // The running game's name, as a process setting like the game's folder: the writable folder
    // becomes $XDG_DATA_HOME/kite/<name made safe>/ (see GameDataFolder), and the user defaults
    // saved in the shared folder before each game had its own move into it when no game has
    // claimed them yet. An empty name forgets the game: the shared folder again. Main thread,
    // before anything saves.
    static void setGameName(const std::string& name);

    std::string getWritablePath() override;
    std::string getCachesPath() override;

    ValueMap getValueMapFromFile(const std::string& filename) override;
    ValueMap readValueMapFromFile(const std::string& filename, FileReader::Kind* kind) override;
    ValueMap getValueMapFromData(const char* filedata, int filesize) override;
    bool writeToFile(const ValueMap& dict, const std::string& fullPath, mode_t mode = 0644,
                     uint64_t limit = FileReader::kAssetLimit,
                     const char* writer = "FileUtils") override;
    ValueVector getValueVectorFromFile(const std::string& filename) override;

protected:
    bool isFileExistInternal(const std::string& path) const override;
    bool isDirectoryExistInternal(const std::string& dirPath) const override;
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& filename) const override;

private:
    static std::string& gameResourceRoot();
    // The running game's folder name inside the shared data folder; empty before it is named.
    static std::string& gameDataFolderName();
    // $<variable>/kite/ (or ~/<fallback>/kite/), created.
    std::string sharedFolder(const char* variable, const char* fallback);
    // The folder, created (a failure is logged).
    std::string created(const std::string& folder);
    // A relative path taken under the resource root; the caller holds the search lock.
    std::string underResourceRoot(const std::string& path) const;

    std::string _resourceRootPath;
    std::string _gameDataFolderName;
};

} // namespace kite
