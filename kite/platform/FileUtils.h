#pragma once

#include "kite/runtime/Data.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Value.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace kite {

// The engine's single gateway to files. A relative name is renamed through the lookup dictionary,
// then tried under every search path crossed with every resolution directory (search paths outer);
// the first hit is cached under the name as requested.
//
// Resolution may run on any thread (the model loaders resolve from their workers), so the search
// lists, the lookup dictionary, the cache and the folder settings sit behind one reader/writer
// lock: lookups share it, setters take it alone. The protected resolution steps
// (getNewFilename, getPathForFilename, getFullPathForDirectoryAndFilename, isFileExistInternal,
// isDirectoryExistInternal) run with the lock already held for reading: an override must not call
// back into the public operations.
class FileUtils
{
public:
    // The shared instance, made on first use (the platform's subclass); null when init fails.
    static FileUtils* getInstance();
    // The shared instance (made when missing) held for a caller on another thread: an instance
    // destroyed meanwhile is retired, and freed only when the last hold ends.
    static std::shared_ptr<FileUtils> holdInstance();
    // Later getInstance calls make a new instance; calls in flight keep the old one alive.
    static void destroyInstance();

    virtual ~FileUtils();

    // Forgets every name found so far; the next lookups search again.
    virtual void purgeCachedEntries();
    // A copy of the resolved-name cache: requested name to full path.
    std::unordered_map<std::string, std::string> getFullPathCache() const;

    // Reading whole files. The names are resolved through fullPathForFilename.
    virtual std::string getStringFromFile(const std::string& filename);
    virtual Data getDataFromFile(const std::string& filename);
    // The same, saying in `kind` what was found, for loaders that log their own failures: Regular
    // (an empty file gives no bytes), Missing when no file has the name (nothing is logged: the
    // loader says whether that is a fault) or Refused (the reader logged why).
    Data readDataFromFile(const std::string& filename, FileReader::Kind* kind);
    std::string readStringFromFile(const std::string& filename, FileReader::Kind* kind);
    // The returned buffer comes from malloc and belongs to the caller; null on failure.
    virtual unsigned char* getFileData(const std::string& filename, const char* mode,
                                       ssize_t* size);
    // One entry of a zip archive, read whole and checked against its CRC. The buffer comes from
    // malloc and belongs to the caller; null with size 0 on any failure.
    virtual unsigned char* getFileDataFromZip(const std::string& zipFilePath,
                                              const std::string& filename, ssize_t* size);

    virtual std::string fullPathForFilename(const std::string& filename) const;
    virtual void loadFilenameLookupDictionaryFromFile(const std::string& filename);
    virtual void setFilenameLookupDictionary(const ValueMap& filenameLookupDict);
    virtual std::string fullPathFromRelativeFile(const std::string& filename,
                                                 const std::string& relativeFile);

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const std::string& order, bool front = false);
    virtual std::vector<std::string> getSearchResolutionsOrder() const;

    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    void addSearchPath(const std::string& path, bool front = false);
    // addSearchPath, unless the list holds that folder already: for callers that add a folder each
    // time they load something from it, so the list does not grow with every load.
    void addSearchPathOnce(const std::string& path, bool front = false);
    // Moves the folder to the front of the list (adding it if absent), compared in the form the list
    // keeps it, and forgets the cached lookups: for a folder of freshly installed files.
    void putSearchPathFirst(const std::string& path);
    virtual std::vector<std::string> getSearchPaths() const;

    // Prefix given to relative entries of later setSearchPaths/addSearchPath calls.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // The folder the game may write to, ending in "/" unless set otherwise by setWritablePath.
    virtual std::string getWritablePath() = 0;
    virtual void setWritablePath(const std::string& writablePath);
    // The folder for data that may be thrown away (the legacy settings file lives here).
    virtual std::string getCachesPath() = 0;
    virtual void setCachesPath(const std::string& cachesPath);

    virtual void setPopupNotify(bool notify);
    virtual bool isPopupNotify() const;

    // Property lists as value trees, read from XML or binary lists by the platform. Every
    // failure gives an empty container (or false).
    virtual ValueMap getValueMapFromFile(const std::string& filename) = 0;
    // The same, saying in `kind` what was found, as readDataFromFile does; bytes that are no
    // property list are Refused too, with one line naming the file.
    virtual ValueMap readValueMapFromFile(const std::string& filename, FileReader::Kind* kind) = 0;
    // Why such a read gave an empty map, for the caller's one line: "no such file" when Missing,
    // "it holds no dictionary" when Regular; null when Refused, whose line was logged.
    static const char* whyNoDictionary(FileReader::Kind kind);
    virtual ValueMap getValueMapFromData(const char* filedata, int filesize) = 0;
    // Writes the map as an XML property list, atomically (writeFileAtomically, with `limit` and
    // `writer`): by default within the bound on the assets getValueMapFromFile reads.
    virtual bool writeToFile(const ValueMap& dict, const std::string& fullPath, mode_t mode = 0644,
                             uint64_t limit = FileReader::kAssetLimit,
                             const char* writer = "FileUtils") = 0;
    virtual ValueVector getValueVectorFromFile(const std::string& filename) = 0;

    virtual bool isFileExist(const std::string& filename) const;
    virtual bool isAbsolutePath(const std::string& path) const;
    virtual bool isDirectoryExist(const std::string& dirPath) const;

    // Paths below are used as passed, not searched (except by getFileSize).
    virtual bool createDirectory(const std::string& dirPath);
    // Removes the tree under dirPath, which must end in "/".
    virtual bool removeDirectory(const std::string& dirPath);
    virtual bool removeFile(const std::string& filepath);
    // Renames path + oldname to path + name; path is joined as is, so it should end in "/".
    virtual bool renameFile(const std::string& path, const std::string& oldname,
                            const std::string& name);
    // Size in bytes; 0 when a relative name is not found, -1 when the file cannot be examined.
    virtual long getFileSize(const std::string& filepath);

    // Writes the bytes to a temporary file beside `fullPath` (with the given mode from the start,
    // so a secret is never readable by others), then renames it over `fullPath` in one step, so
    // readers never see a half-written file; the file and then its folder are synced, so a crash
    // leaves the old file or the new one. Bytes above `limit`, the bound the file's reader takes
    // (a FileReader limit), are not written: the engine never writes a file it would refuse to
    // read. False on any failure, with one log line naming `writer`, the file left as it was and
    // no temporary file behind. A killed writer may leave "<fullPath>.XXXXXX" behind.
    static bool writeFileAtomically(const std::string& fullPath, const void* bytes, size_t size,
                                    uint64_t limit, const char* writer, mode_t mode = 0644);

protected:
    FileUtils();

    virtual bool init();

    // The steps below run with the search lock held for reading.
    virtual std::string getNewFilename(const std::string& filename) const;
    virtual bool isFileExistInternal(const std::string& path) const = 0;
    virtual bool isDirectoryExistInternal(const std::string& dirPath) const;
    virtual std::string getPathForFilename(const std::string& filename,
                                           const std::string& resolutionDirectory,
                                           const std::string& searchPath) const;
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                           const std::string& filename) const;

    virtual std::string searchFullPathForFilename(const std::string& filename) const;

    // Empties the path cache; the caller holds the search lock alone.
    void clearCacheLocked();

    // Guards every field below and the platform's folder settings.
    mutable std::shared_mutex _searchMutex;

    ValueMap _filenameLookupDict;
    std::vector<std::string> _searchResolutionsOrder;
    std::vector<std::string> _searchPathArray;
    std::string _defaultResRootPath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    std::string _writablePath;
    std::string _cachesPath;

    // Set by the platform's getInstance, under s_instanceMutex, together with its owner.
    static std::atomic<FileUtils*> s_sharedFileUtils;
    static std::shared_ptr<FileUtils> s_instanceOwner;
    static std::mutex s_instanceMutex;

private:
    Data getData(const std::string& filename, bool forString, FileReader::Kind* kind);
    // The first non-empty probe(searchPath, resolutionDirectory), search paths outer.
    template <typename Probe>
    std::string firstHit(const Probe& probe) const;
    // Appends the trailing "/" and the default-root prefix that search path entries receive.
    std::string makeSearchPath(const std::string& entry) const;
    // Adds the entry at the front or the end; unlessHeld leaves a list that holds it as it is.
    void insertSearchPath(const std::string& path, bool front, bool unlessHeld);
    // Stores a hit unless the cache was cleared since the search began (it would be stale).
    void rememberFullPath(const std::string& key, const std::string& fullPath,
                          uint64_t generation) const;

    // Counts cache clears, so a search that raced a setter does not re-insert an old answer.
    mutable uint64_t _cacheGeneration = 0;
    static std::atomic<bool> s_popupNotify;
};

} // namespace kite
