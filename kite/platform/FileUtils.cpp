/*
 * Turns requested names into full paths, and reads, writes, creates and removes files and
 * directories. A plain read resolves its name first: absolute names pass straight through, others
 * come from the cache or from a search that renames through the dictionary and then probes the
 * folders, using a file test that the subclass supplies. The search lists, dictionary and cache
 * share one lock, which is not recursive, so a method releases it before calling another that
 * takes it. Emptying the cache also raises a generation number, which keeps a search begun earlier
 * from storing its result.
 */
#include "kite/platform/FileUtils.h"

#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ZipArchiveFile.h"
#include "kite/runtime/ZipUtils.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {

std::atomic<FileUtils*> FileUtils::s_sharedFileUtils{nullptr};
std::shared_ptr<FileUtils> FileUtils::s_instanceOwner;
std::mutex FileUtils::s_instanceMutex;
std::atomic<bool> FileUtils::s_popupNotify{true};

namespace {

// Reads a regular file whole, within the bound on assets; `terminator` adds a NUL after the
// bytes read. Null when the file is missing, refused (logged) or yields no bytes; `kind` says which.
unsigned char* readWholeFile(const std::string& path, bool terminator, size_t* readCount,
                             FileReader::Kind* kind = nullptr)
{
    return FileReader::readBlock(path, FileReader::kAssetLimit, "FileUtils", terminator, readCount,
                                 kind);
}

// Reads the entry opened in `zip` whole and closes it. A short or failed read, or a CRC
// mismatch (reported when the entry is closed after its last byte), gives null.
unsigned char* readOpenZipEntry(unzFile zip, uint64_t length, const std::string& entryName)
{
    // An empty entry still gives a block, of size 0.
    auto* buffer = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
    const int readCount = buffer ? unzReadCurrentFile(zip, buffer, unsigned(length)) : -1;
    // The entry is closed even when the allocation failed, since the caller goes on to close the
    // archive.
    const bool crcMatches = unzCloseCurrentFile(zip) == UNZ_OK;
    // A failed allocation skips this branch and returns null without a log line.
    if (buffer && (readCount < 0 || uint64_t(readCount) != length || !crcMatches))
    {
        log("FileUtils: zip entry %s is damaged (read %d of %llu bytes%s)", entryName.c_str(),
            readCount, static_cast<unsigned long long>(length), crcMatches ? "" : ", CRC mismatch");
        std::free(buffer);
        buffer = nullptr;
    }
    return buffer;
}

// An empty name stays empty: a slash added to it would turn "no folder" into the root of the file
// system.
std::string withTrailingSlash(const std::string& directory)
{
    return directory.empty() || directory.back() == '/' ? directory : directory + '/';
}

bool isDirectory(const std::string& path)
{
    // stat follows symbolic links, so a link to a directory counts as one.
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Callback of the tree walk in removeDirectory. A nonzero result stops the walk, so entries not
// yet visited stay on disk. std::remove deletes a directory only when it is empty, which is why
// the walk must deliver children first.
int removeTreeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    if (std::remove(path) != 0)
    {
        log("Fail to remove: %s ", path);
        return -1;
    }
    return 0;
}

} // namespace

FileUtils::FileUtils() = default;

FileUtils::~FileUtils() = default;

void FileUtils::destroyInstance()
{
    // Declared outside the locked block so that the destructor, if this is the last owner, runs
    // after the mutex is released.
    std::shared_ptr<FileUtils> retired;
    {
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        s_sharedFileUtils.store(nullptr, std::memory_order_release);
        retired.swap(s_instanceOwner);
    }
    // Freed here unless a hold is still in flight; the last hold frees it then.
}

bool FileUtils::init()
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    // The root is copied as it stands now; setDefaultResourceRootPath does not rewrite this entry
    // later.
    _searchPathArray.push_back(_defaultResRootPath);
    // The empty entry stands for the search folder itself. Both lists need at least one entry, or
    // firstHit has no pair to try.
    _searchResolutionsOrder.emplace_back();
    return true;
}

void FileUtils::clearCacheLocked()
{
    _fullPathCache.clear();
    // Must change together with the cache under the exclusive lock, because rememberFullPath
    // compares it to tell whether its result is still current.
    ++_cacheGeneration;
}

void FileUtils::purgeCachedEntries()
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    clearCacheLocked();
}

std::unordered_map<std::string, std::string> FileUtils::getFullPathCache() const
{
    std::shared_lock<std::shared_mutex> lock(_searchMutex);
    return _fullPathCache;
}

// ---- Reading files

Data FileUtils::getData(const std::string& filename, bool forString, FileReader::Kind* kind)
{
    Data result;
    size_t readCount = 0;
    unsigned char* buffer =
        readWholeFile(fullPathForFilename(filename), forString, &readCount, kind);
    if (buffer)
    {
        result.fastSet(buffer, int64_t(readCount));
    }
    return result;
}

const char* FileUtils::whyNoDictionary(FileReader::Kind kind)
{
    return kind == FileReader::Kind::Regular ? "it holds no dictionary"
                                             : FileReader::whyNoBytes(kind);
}

std::string FileUtils::readStringFromFile(const std::string& filename, FileReader::Kind* kind)
{
    const Data data = getData(filename, true, kind);
    if (data.isNull())
    {
        return {};
    }
    const char* text = reinterpret_cast<const char*>(data.getBytes());
    // The text ends at the first NUL or at the size read, whichever comes first: the bytes "ab",
    // NUL, "cd" give "ab".
    return std::string(text, strnlen(text, size_t(data.getSize())));
}

std::string FileUtils::getStringFromFile(const std::string& filename)
{
    return readStringFromFile(filename, nullptr);
}

Data FileUtils::readDataFromFile(const std::string& filename, FileReader::Kind* kind)
{
    return getData(filename, false, kind);
}

Data FileUtils::getDataFromFile(const std::string& filename)
{
    return getData(filename, false, nullptr);
}

// Text and binary reads are the same on this platform: the mode changes nothing.
unsigned char* FileUtils::getFileData(const std::string& filename, const char* /*mode*/,
                                      ssize_t* size)
{
    size_t readCount = 0;
    // The size is stored on success and failure alike, so `size` must not be null.
    unsigned char* buffer = readWholeFile(fullPathForFilename(filename), false, &readCount);
    *size = ssize_t(readCount);
    return buffer;
}

// The archive path is used as passed, without a search through the search paths. Success shows in
// the pointer, not the size: an empty entry gives a non-null buffer with size 0, which the caller
// must still free.
unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath,
                                             const std::string& filename, ssize_t* size)
{
    *size = 0;
    if (zipFilePath.empty())
    {
        return nullptr;
    }
    FileReader::Kind kind = FileReader::Kind::Missing;
    unzFile zip = ZipArchiveFile::open(zipFilePath, "FileUtils", &kind);
    if (!zip)
    {
        // Only a regular file that would not open as an archive is reported here; for the other
        // kinds this method logs nothing.
        if (kind == FileReader::Kind::Regular)
        {
            log("FileUtils: %s is not a zip archive", zipFilePath.c_str());
        }
        return nullptr;
    }
    unsigned char* buffer = nullptr;
    unz_file_info64 info;
    // The 1 asks for a case-sensitive comparison of entry names.
    if (unzLocateFile(zip, filename.c_str(), 1) == UNZ_OK
        && unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK)
    {
        // Checked before anything is allocated: the stated size is outside input.
        const uint64_t limit = ZipUtils::getInflateLimit();
        if (info.uncompressed_size > limit)
        {
            log("FileUtils: zip entry %s states %llu bytes, above the limit of %llu",
                filename.c_str(), static_cast<unsigned long long>(info.uncompressed_size),
                static_cast<unsigned long long>(limit));
        }
        else if (unzOpenCurrentFile(zip) == UNZ_OK)
        {
            buffer = readOpenZipEntry(zip, info.uncompressed_size, filename);
        }
    }
    // Reached whether the entry was found, refused, damaged or read, so the archive handle is
    // released on each of these paths.
    unzClose(zip);
    if (buffer)
    {
        *size = ssize_t(info.uncompressed_size);
    }
    return buffer;
}

// ---- Resolution

template <typename Probe>
std::string FileUtils::firstHit(const Probe& probe) const
{
    // The caller holds the search lock. With search paths A/ and B/ and resolutions hd/ and "",
    // the order is A/hd/, A/, B/hd/, B/. A probe reports a miss by returning an empty string.
    for (const auto& searchPath : _searchPathArray)
    {
        for (const auto& resolution : _searchResolutionsOrder)
        {
            std::string hit = probe(searchPath, resolution);
            if (!hit.empty())
            {
                return hit;
            }
        }
    }
    return {};
}

// Takes the lock alone, so a caller must have let go of its shared hold first. If a setter emptied
// the cache during the search, the numbers differ and the path is not stored, though the caller
// still returns it for this one request.
void FileUtils::rememberFullPath(const std::string& key, const std::string& fullPath,
                                 uint64_t generation) const
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    if (generation == _cacheGeneration)
    {
        // emplace keeps an entry that another thread stored first for the same name.
        _fullPathCache.emplace(key, fullPath);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
    {
        return {};
    }
    // An absolute name is returned without a test that the file exists, and it never enters the
    // cache.
    if (isAbsolutePath(filename))
    {
        return filename;
    }
    std::string found;
    uint64_t generation = 0;
    {
        std::shared_lock<std::shared_mutex> lock(_searchMutex);
        // The key is the name as requested, before the dictionary renames it, so a hit skips both
        // the renaming and the search.
        const auto cached = _fullPathCache.find(filename);
        if (cached != _fullPathCache.end())
        {
            return cached->second;
        }
        // Read under the same shared hold as the search. A setter can only get in after the hold
        // ends, and its clear then makes this number outdated.
        generation = _cacheGeneration;
        const std::string newFilename = getNewFilename(filename);
        found = firstHit([&](const std::string& searchPath, const std::string& resolution) {
            return getPathForFilename(newFilename, resolution, searchPath);
        });
    }
    // A miss is not cached: the file may appear later.
    if (!found.empty())
    {
        rememberFullPath(filename, found, generation);
    }
    return found;
}

std::string FileUtils::getNewFilename(const std::string& filename) const
{
    const auto entry = _filenameLookupDict.find(filename);
    // One step only: the new name is not looked up again, and a name without an entry is returned
    // unchanged.
    return entry == _filenameLookupDict.end() ? filename : entry->second.asString();
}

std::string FileUtils::getPathForFilename(const std::string& filename,
                                          const std::string& resolutionDirectory,
                                          const std::string& searchPath) const
{
    // The resolution directory goes between the folder part and the file name: "ui/button.png"
    // with search path "/res/" and resolution "hd/" is tried as "/res/ui/hd/button.png". A name
    // without a slash has an empty folder part.
    const size_t slash = filename.find_last_of('/');
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string directory = searchPath + filename.substr(0, fileStart) + resolutionDirectory;
    return getFullPathForDirectoryAndFilename(directory, filename.substr(fileStart));
}

std::string FileUtils::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                          const std::string& filename) const
{
    std::string path = directory;
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    path += filename;
    // The empty string is the miss that firstHit understands, so the search moves on to the next
    // pair.
    return isFileExistInternal(path) ? path : std::string();
}

std::string FileUtils::searchFullPathForFilename(const std::string& filename) const
{
    if (isAbsolutePath(filename))
    {
        return filename;
    }
    std::string path = fullPathForFilename(filename);
    // A result equal to the requested name is reported as not found, and isFileExist and
    // getFileSize follow that for relative names.
    return path == filename ? std::string() : path;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename,
                                                const std::string& relativeFile)
{
    // Joins names only, without a search or an existence test: "tiles.png" beside "maps/level.tmx"
    // gives "maps/tiles.png". A relative file without a slash adds no folder.
    const size_t slash = relativeFile.find_last_of('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : relativeFile.substr(0, slash + 1);
    std::shared_lock<std::shared_mutex> lock(_searchMutex);
    return directory + getNewFilename(filename);
}

// ---- Lookup dictionary

void FileUtils::setFilenameLookupDictionary(const ValueMap& filenameLookupDict)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    // Cached paths were found under the names of the old dictionary, so they must go in the same
    // locked step that replaces it.
    clearCacheLocked();
    if (&filenameLookupDict != &_filenameLookupDict)
    {
        _filenameLookupDict = filenameLookupDict;
    }
}

// Each early return leaves the current dictionary in place. No search lock may be held here,
// because the lookup and the final setter both take it.
void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& filename)
{
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty())
    {
        return;
    }
    const ValueMap dict = getValueMapFromFile(fullPath);
    const auto metadata = dict.find("metadata");
    const auto filenames = dict.find("filenames");
    // The types are tested before asValueMap is called on either value.
    if (metadata == dict.end() || metadata->second.getType() != Value::Type::MAP
        || filenames == dict.end() || filenames->second.getType() != Value::Type::MAP)
    {
        return;
    }
    const ValueMap& meta = metadata->second.asValueMap();
    const auto version = meta.find("version");
    // Only version 1 is accepted; a missing version counts as a mismatch.
    if (version == meta.end() || version->second.asInt() != 1)
    {
        return;
    }
    // The new names replace the old dictionary as a whole; they are not merged into it.
    setFilenameLookupDictionary(filenames->second.asValueMap());
}

// ---- Search configuration

std::string FileUtils::makeSearchPath(const std::string& entry) const
{
    // With a root of "assets/", "packs" becomes "assets/packs/", "/sd/mods" becomes "/sd/mods/"
    // and an empty entry becomes the root itself. Callers hold the search lock, so an override of
    // isAbsolutePath must not take it.
    return withTrailingSlash((isAbsolutePath(entry) ? std::string() : _defaultResRootPath) + entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    clearCacheLocked();
    _searchPathArray.clear();
    bool holdsDefaultRoot = false;
    for (const auto& entry : searchPaths)
    {
        std::string path = makeSearchPath(entry);
        // Compared in finished form, so an empty entry is recognised as the root "assets/".
        holdsDefaultRoot = holdsDefaultRoot || path == _defaultResRootPath;
        _searchPathArray.push_back(std::move(path));
    }
    // A root that the caller did not list goes last, as the fallback; a listed one keeps its
    // place.
    if (!holdsDefaultRoot)
    {
        _searchPathArray.push_back(_defaultResRootPath);
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    insertSearchPath(path, front, false);
}

void FileUtils::addSearchPathOnce(const std::string& path, bool front)
{
    insertSearchPath(path, front, true);
}

void FileUtils::putSearchPathFirst(const std::string& path)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    // A cached name may point into a folder that now ranks lower, so each name has to be searched
    // again.
    clearCacheLocked();
    std::string searchPath = makeSearchPath(path);
    // Removes each copy of the folder, since addSearchPath can add duplicates; after the insert
    // exactly one is left.
    _searchPathArray.erase(
        std::remove(_searchPathArray.begin(), _searchPathArray.end(), searchPath),
        _searchPathArray.end());
    _searchPathArray.insert(_searchPathArray.begin(), std::move(searchPath));
}

void FileUtils::insertSearchPath(const std::string& path, bool front, bool unlessHeld)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    std::string searchPath = makeSearchPath(path);
    // The check and the insert share one exclusive hold, so two threads adding the same folder
    // once cannot both insert it.
    if (unlessHeld
        && std::find(_searchPathArray.begin(), _searchPathArray.end(), searchPath)
               != _searchPathArray.end())
        return;
    _searchPathArray.insert(front ? _searchPathArray.begin() : _searchPathArray.end(),
                            std::move(searchPath));
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::shared_lock<std::shared_mutex> lock(_searchMutex);
    // Returned by value: the copy is made under the lock, and the caller can then walk it freely
    // while setters run.
    return _searchPathArray;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    clearCacheLocked();
    _searchResolutionsOrder.clear();
    bool holdsEmpty = false;
    for (const auto& entry : searchResolutionsOrder)
    {
        holdsEmpty = holdsEmpty || entry.empty();
        _searchResolutionsOrder.push_back(withTrailingSlash(entry));
    }
    // Without an empty entry, files lying directly in a search folder would not be tried. A list
    // of just "hd" becomes "hd/" and "", so the plain folder comes last.
    if (!holdsEmpty)
    {
        _searchResolutionsOrder.emplace_back();
    }
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    _searchResolutionsOrder.insert(front ? _searchResolutionsOrder.begin()
                                         : _searchResolutionsOrder.end(),
                                   withTrailingSlash(order));
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const
{
    std::shared_lock<std::shared_mutex> lock(_searchMutex);
    return _searchResolutionsOrder;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    _defaultResRootPath = path;
}

std::string FileUtils::getDefaultResourceRootPath() const
{
    std::shared_lock<std::shared_mutex> lock(_searchMutex);
    return _defaultResRootPath;
}

void FileUtils::setWritablePath(const std::string& writablePath)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    _writablePath = writablePath;
}

void FileUtils::setCachesPath(const std::string& cachesPath)
{
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    _cachesPath = cachesPath;
}

void FileUtils::setPopupNotify(bool notify)
{
    // An atomic shared by all instances, so neither this nor the getter needs the search lock.
    s_popupNotify = notify;
}

bool FileUtils::isPopupNotify() const
{
    return s_popupNotify;
}

// ---- Existence tests

bool FileUtils::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    // The two branches differ in locking: the existence step expects the lock to be held, while
    // the search for a relative name takes it itself and must be entered without it.
    if (isAbsolutePath(filename))
    {
        std::shared_lock<std::shared_mutex> lock(_searchMutex);
        return isFileExistInternal(filename);
    }
    return !searchFullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExistInternal(const std::string& dirPath) const
{
    return isDirectory(dirPath);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    std::string found;
    uint64_t generation = 0;
    {
        std::shared_lock<std::shared_mutex> lock(_searchMutex);
        if (isAbsolutePath(dirPath))
        {
            return isDirectoryExistInternal(dirPath);
        }
        // Directories share the cache with files, but their names are not renamed through the
        // dictionary. A cached path is tested again, since the directory may have been removed
        // after it was stored.
        const auto cached = _fullPathCache.find(dirPath);
        if (cached != _fullPathCache.end())
        {
            return isDirectoryExistInternal(cached->second);
        }
        generation = _cacheGeneration;
        // The resolution directory goes after the directory name, exactly as passed.
        found = firstHit([&](const std::string& searchPath, const std::string& resolution) {
            std::string candidate = searchPath + dirPath + resolution;
            return isDirectoryExistInternal(candidate) ? candidate : std::string();
        });
    }
    if (found.empty())
    {
        return false;
    }
    // Called after the block above has ended its shared hold; taking the lock alone while still
    // sharing it would deadlock.
    rememberFullPath(dirPath, found, generation);
    return true;
}

// ---- Files and directories

bool FileUtils::createDirectory(const std::string& dirPath)
{
    if (isDirectoryExist(dirPath))
    {
        return true;
    }
    // Each level runs up to and including its separator; the tail without one is the last.
    std::string prefix;
    size_t start = 0;
    while (start < dirPath.size())
    {
        // For "a/b/c" the prefixes are "a/", "a/b/" and "a/b/c". A leading slash makes "/" the
        // first level, which already exists and is skipped.
        const size_t separator = dirPath.find_first_of("/\\", start);
        const size_t end = separator == std::string::npos ? dirPath.size() : separator + 1;
        prefix += dirPath.substr(start, end - start);
        start = end;
        if (isDirectory(prefix))
        {
            continue;
        }
        // "Already exists" is fine only for a directory made meanwhile, not for a file.
        if (mkdir(prefix.c_str(), 0777) != 0 && !(errno == EEXIST && isDirectory(prefix)))
        {
            // Levels created before the failing one are left in place.
            return false;
        }
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& dirPath)
{
    // "save/" is accepted and "save" is refused before anything is touched.
    if (!dirPath.empty() && dirPath.back() != '/')
    {
        return false;
    }
    // Children before their directory, symbolic links removed rather than followed.
    return nftw(dirPath.c_str(), removeTreeEntry, 64, FTW_DEPTH | FTW_PHYS) == 0;
}

bool FileUtils::removeFile(const std::string& filepath)
{
    // On POSIX systems this also deletes a directory, provided it is empty.
    return std::remove(filepath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldname,
                           const std::string& name)
{
    // On POSIX systems a file that already has the new name is replaced.
    return std::rename((path + oldname).c_str(), (path + name).c_str()) == 0;
}

namespace {

// Makes a rename inside the folder durable.
void syncFolderOf(const std::string& path)
{
    // "/data/save.bin" gives "/data/", and a bare name gives the current directory. The folder is
    // synced because it holds the name that the rename changed; syncing the file covers only its
    // contents.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool FileUtils::writeFileAtomically(const std::string& fullPath, const void* bytes, size_t size,
                                    uint64_t limit, const char* writer, mode_t mode)
{
    // Written, it would be refused at the next read, and every later write with it.
    if (size > limit)
    {
        log("%s: %s is not written: %zu bytes, above the limit of %llu; the file stays as it was",
            writer, fullPath.c_str(), size, static_cast<unsigned long long>(limit));
        return false;
    }
    // The temporary file lies in the same folder because a rename is atomic only within one file
    // system. mkstemp replaces the six X characters in this string, so afterwards it holds the
    // real name for the rename and the unlink.
    std::string temporary = fullPath + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        log("%s: could not write %s: %s", writer, fullPath.c_str(), std::strerror(errno));
        return false;
    }
    const auto* data = static_cast<const char*>(bytes);
    // mkstemp creates the file for its owner alone; the requested mode is set before the first
    // byte is written, and a failure here skips the loop.
    bool written = fchmod(fd, mode) == 0;
    for (size_t done = 0; written && done < size;)
    {
        // One call may take fewer bytes than asked: if 4096 of 10000 are taken, the next call
        // starts at 4096 with 5904 left. A result of 0 counts as failure, so the loop cannot spin.
        // With a size of 0 it never runs, and an empty file is put in place.
        const ssize_t count = write(fd, data + done, size - done);
        written = count > 0;
        done += written ? size_t(count) : 0;
    }
    // The bytes reach the disk before the new name does, and the new name before this returns:
    // a crash at any instant leaves either the old file or the whole new one.
    written = written && fsync(fd) == 0;
    // Saved at once because close can overwrite errno. The value matters only if a step has
    // already failed; later failures store their own.
    int error = errno;
    // A close error is recorded only when the earlier steps succeeded, so the log names the first
    // cause.
    if (close(fd) != 0 && written)
    {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), fullPath.c_str()) != 0)
    {
        written = false;
        error = errno;
    }
    if (!written)
    {
        // Up to a successful rename the temporary name still exists, so each failure after mkstemp
        // ends here and removes it.
        unlink(temporary.c_str());
        log("%s: could not write %s: %s", writer, fullPath.c_str(), std::strerror(error));
        return false;
    }
    syncFolderOf(fullPath);
    return true;
}

long FileUtils::getFileSize(const std::string& filepath)
{
    std::string path = filepath;
    if (!isAbsolutePath(path))
    {
        path = searchFullPathForFilename(path);
        // An empty file gives 0 as well, so 0 alone does not show that the name was missing.
        if (path.empty())
        {
            return 0;
        }
    }
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
    {
        return -1;
    }
    return long(status.st_size);
}

} // namespace kite
