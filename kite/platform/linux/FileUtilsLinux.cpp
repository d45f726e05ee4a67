/*
 * Finds files and folders and turns property lists into Value trees and back, on top of FileUtils.
 * Reading runs from file bytes through PropertyListCheck and libplist into a pair of mutually
 * recursive converters; writing runs the other way and ends in an atomic file write. The resource
 * root and the game's folder name exist twice: as process settings guarded by s_instanceMutex, and
 * as an instance's copies guarded by _searchMutex. The static setters store the process setting
 * first and then update the shared instance, so an instance made later starts with the same
 * values.
 */
#include "kite/platform/linux/FileUtilsLinux.h"

#include "kite/platform/UserDefault.h"
#include "kite/platform/linux/GameDataFolder.h"
#include "kite/platform/linux/PropertyListCheck.h"
#include "kite/runtime/Log.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {

namespace {

// Freeing a node frees its whole tree, so only a root is held this way; nodes reached from it are
// borrowed and must not outlive it.
struct PlistDeleter
{
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// ---- Property list -> Value. Kinds without a Value counterpart (data, date, uid) are left out.

bool valueFromPlist(plist_t node, Value& out);

ValueMap mapFromPlist(plist_t dict)
{
    ValueMap map;
    // The iterator stays null if none could be made, and the map then comes back empty.
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(dict, &iter);
    while (iter)
    {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(dict, iter, &key, &item);
        // A null item marks the end. The loop has no other way out, because the call advances the
        // iterator's contents and not the pointer that the loop tests.
        if (!item)
        {
            std::free(key);
            break;
        }
        Value value;
        if (key && valueFromPlist(item, value))
        {
            // The map copies the key, so libplist's copy can be freed below. Had the key been seen
            // already, emplace would keep the first value.
            map.emplace(key, std::move(value));
        }
        std::free(key);
    }
    std::free(iter);
    return map;
}

ValueVector vectorFromPlist(plist_t array)
{
    ValueVector vector;
    // The count is only an upper bound: left-out elements close up, so [1, date, 3] becomes [1, 3]
    // and later indices shift.
    const uint32_t count = plist_array_get_size(array);
    vector.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        Value value;
        if (valueFromPlist(plist_array_get_item(array, i), value))
        {
            vector.push_back(std::move(value));
        }
    }
    return vector;
}

// Writes `out` only when it returns true. Dictionaries and arrays come back here for each child,
// so the recursion goes as deep as the list is nested.
bool valueFromPlist(plist_t node, Value& out)
{
    switch (plist_get_node_type(node))
    {
    case PLIST_BOOLEAN:
    {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        out = flag != 0;
        return true;
    }
    case PLIST_UINT:
    {
        // Integers wider than 32 bits keep their low 32 bits.
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        // This undoes the sign extension in plistFromValue: -1 is stored as 64 one bits, its low
        // half is 0xFFFFFFFF, and that reads back as -1.
        out = int(uint32_t(number));
        return true;
    }
    case PLIST_REAL:
    {
        double number = 0;
        plist_get_real_val(node, &number);
        out = number;
        return true;
    }
    case PLIST_STRING:
    {
        // Read with its stored length: the copying getter aborts when the text holds a NUL.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // The text ends at its first NUL or at the stored length, whichever comes first: five
        // bytes "ab", NUL, "cd" give "ab".
        out = text ? std::string(text, strnlen(text, size_t(length))) : std::string();
        return true;
    }
    case PLIST_DICT:
        out = mapFromPlist(node);
        return true;
    case PLIST_ARRAY:
        out = vectorFromPlist(node);
        return true;
    default:
        return false;
    }
}

// ---- Value -> property list. None, bytes and int-keyed maps are left out (null).

plist_t plistFromValue(const Value& value);

plist_t plistFromMap(const ValueMap& map)
{
    plist_t dict = plist_new_dict();
    for (const auto& entry : map)
    {
        // The dictionary takes ownership of the item, so it is not freed here. A null item means a
        // kind that is left out, and its key goes with it.
        if (plist_t item = plistFromValue(entry.second))
        {
            plist_dict_set_item(dict, entry.first.c_str(), item);
        }
    }
    return dict;
}

plist_t plistFromValue(const Value& value)
{
    switch (value.getType())
    {
    case Value::Type::INTEGER:
        // Sign-extended: the XML writer prints the 64 bits as a signed number.
        return plist_new_uint(uint64_t(int64_t(value.asInt())));
    // Both widths are stored as a double, so a float value is a double when the list is read
    // again.
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        return plist_new_real(value.asDouble());
    case Value::Type::BOOLEAN:
        return plist_new_bool(value.asBool() ? 1 : 0);
    case Value::Type::STRING:
        return plist_new_string(value.asString().c_str());
    case Value::Type::VECTOR:
    {
        plist_t array = plist_new_array();
        for (const auto& element : value.asValueVector())
        {
            if (plist_t item = plistFromValue(element))
            {
                plist_array_append_item(array, item);
            }
        }
        return array;
    }
    case Value::Type::MAP:
        return plistFromMap(value.asValueMap());
    default:
        return nullptr;
    }
}

// Parses XML or binary property-list bytes; a broken list is logged and gives null.
PlistPtr parsePlist(const char* bytes, size_t size, const std::string& origin)
{
    // The check comes first, so bytes it refuses never reach libplist's parser.
    if (const char* problem = PropertyListCheck::refusal(bytes, size))
    {
        log("FileUtils: %s is not a valid property list (%s)", origin.c_str(), problem);
        return nullptr;
    }
    plist_t root = nullptr;
    // libplist takes a 32-bit length. Without this test a size of 4 GiB plus 10 bytes would be cut
    // to 10; instead the root stays null and is logged as invalid.
    if (size <= std::numeric_limits<uint32_t>::max())
    {
        plist_from_memory(bytes, uint32_t(size), &root);
    }
    if (!root)
    {
        log("FileUtils: %s is not a valid property list", origin.c_str());
    }
    return PlistPtr(root);
}

// A missing or empty file gives null quietly; a broken one is logged, and Refused in `kind` as a
// file the reader refused is.
PlistPtr readPlistFile(FileUtils& files, const std::string& filename, FileReader::Kind* kind)
{
    const std::string fullPath = files.fullPathForFilename(filename);
    FileReader::Kind found = FileReader::Kind::Missing;
    const Data data = files.readDataFromFile(fullPath, &found);
    PlistPtr root;
    if (!data.isNull())
    {
        root = parsePlist(reinterpret_cast<const char*>(data.getBytes()), size_t(data.getSize()),
                          fullPath);
        // A list that parses keeps the kind the reader reported; only a failed parse replaces it.
        found = root ? found : FileReader::Kind::Refused;
    }
    if (kind)
    {
        *kind = found;
    }
    return root;
}

// Tries an absolute $HOME, then the user database, then /tmp. The database entry is libc's own
// storage, so its folder is copied into the result at once.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    {
        return home;
    }
    const struct passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "/tmp";
}

// Ends in "/" because names are appended to it directly. It falls back to "/" when the working
// directory is gone or its path does not fit the buffer.
std::string currentFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) + "/" : std::string("/");
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    // The acquire load pairs with the release store in holdInstance, so a thread that sees the
    // pointer also sees a fully built object without taking the mutex.
    FileUtils* instance = s_sharedFileUtils.load(std::memory_order_acquire);
    if (instance)
    {
        return instance;
    }
    return holdInstance().get();
}

std::shared_ptr<FileUtils> FileUtils::holdInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    // Tested under the lock, so two threads that both found no instance still build one. If init
    // fails the owner stays empty, null is returned, and the next call tries again.
    if (!s_instanceOwner)
    {
        auto* made = new (std::nothrow) FileUtilsLinux();
        if (made && !made->init())
        {
            delete made;
            made = nullptr;
        }
        s_instanceOwner.reset(made);
        s_sharedFileUtils.store(made, std::memory_order_release);
    }
    return s_instanceOwner;
}

// Reads the process settings without locking: holdInstance builds the instance while it holds
// s_instanceMutex, and locking that mutex again here would deadlock.
FileUtilsLinux::FileUtilsLinux()
    : _resourceRootPath(gameResourceRoot().empty() ? currentFolder() : gameResourceRoot())
    , _gameDataFolderName(gameDataFolderName())
{
}

std::string& FileUtilsLinux::gameResourceRoot()
{
    static std::string root;
    return root;
}

void FileUtilsLinux::setGameResourceRootPath(const std::string& path)
{
    {
        // The lock must end with this block, since getInstance below may take the same
        // non-recursive mutex to build the instance.
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        gameResourceRoot() = path.empty() || path.back() == '/' ? path : path + '/';
    }
    static_cast<FileUtilsLinux*>(getInstance())->setResourceRootPath(path);
}

std::string& FileUtilsLinux::gameDataFolderName()
{
    static std::string name;
    return name;
}

void FileUtilsLinux::setGameName(const std::string& name)
{
    const std::string folderName = name.empty() ? std::string() : GameDataFolder::folderName(name);
    {
        std::lock_guard<std::mutex> lock(s_instanceMutex);
        gameDataFolderName() = folderName;
    }
    auto* files = static_cast<FileUtilsLinux*>(getInstance());
    {
        // An instance that already existed copied the old name when it was built, so it is updated
        // here under its own lock.
        std::unique_lock<std::shared_mutex> lock(files->_searchMutex);
        files->_gameDataFolderName = folderName;
    }
    if (folderName.empty())
    {
        return;
    }
    const std::string shared = files->sharedFolder("XDG_DATA_HOME", ".local/share");
    // The game's folder is created while the arguments are evaluated, so it is there before the
    // claim runs. With XDG_DATA_HOME=/data and the folder name "puzzle", files go from /data/kite/
    // to /data/kite/puzzle/.
    GameDataFolder::claimSharedFile(shared, files->created(shared + folderName + "/"),
                                    UserDefault::kFileName);
}

void FileUtilsLinux::setResourceRootPath(const std::string& path)
{
    // The root and the cached paths change under one exclusive lock, so no reader holding the lock
    // can pair the new root with a path found under the old one.
    std::unique_lock<std::shared_mutex> lock(_searchMutex);
    _resourceRootPath = path.empty() || path.back() == '/' ? path : path + '/';
    clearCacheLocked();
}

std::string FileUtilsLinux::getResourceRootPath() const
{
    std::shared_lock<std::shared_mutex> lock(_searchMutex);
    return _resourceRootPath;
}

// ---- Folders

std::string FileUtilsLinux::sharedFolder(const char* variable, const char* fallback)
{
    // The base-directory rules ignore a relative or empty setting.
    const char* base = std::getenv(variable);
    // With the variable unset and HOME=/home/player, the fallback ".cache" leads to
    // /home/player/.cache/kite/.
    std::string folder = base && base[0] == '/' ? std::string(base) : homeFolder() + "/" + fallback;
    if (folder.back() != '/')
    {
        folder += '/';
    }
    return created(folder + "kite/");
}

// The path comes back even when creation fails, so a caller learns of the failure only when it
// uses the folder.
std::string FileUtilsLinux::created(const std::string& folder)
{
    if (!createDirectory(folder))
    {
        log("FileUtils: cannot create the folder %s", folder.c_str());
    }
    return folder;
}

std::string FileUtilsLinux::getWritablePath()
{
    std::string explicitFolder;
    std::string gameFolder;
    {
        // Both settings are copied under one lock, which is released before any folder is created,
        // so file-system work does not hold up searches.
        std::shared_lock<std::shared_mutex> lock(_searchMutex);
        explicitFolder = _writablePath;
        gameFolder = _gameDataFolderName;
    }
    // An explicit folder wins over the game's own and is returned as it was set, without being
    // created here.
    if (!explicitFolder.empty())
    {
        return explicitFolder;
    }
    const std::string shared = sharedFolder("XDG_DATA_HOME", ".local/share");
    return gameFolder.empty() ? shared : created(shared + gameFolder + "/");
}

std::string FileUtilsLinux::getCachesPath()
{
    std::string explicitFolder;
    {
        std::shared_lock<std::shared_mutex> lock(_searchMutex);
        explicitFolder = _cachesPath;
    }
    // The game's name plays no part here: without an explicit folder, games share one caches
    // folder.
    return explicitFolder.empty() ? sharedFolder("XDG_CACHE_HOME", ".cache") : explicitFolder;
}

// ---- Resolution primitives

std::string FileUtilsLinux::underResourceRoot(const std::string& path) const
{
    // Plain joining, which relies on the root's final "/": "maps/a.png" under "/game/" gives
    // "/game/maps/a.png".
    return isAbsolutePath(path) ? path : _resourceRootPath + path;
}

bool FileUtilsLinux::isFileExistInternal(const std::string& path) const
{
    // An empty name would otherwise turn into the resource root itself and be reported as found.
    if (path.empty())
    {
        return false;
    }
    struct stat status;
    return stat(underResourceRoot(path).c_str(), &status) == 0;
}

bool FileUtilsLinux::isDirectoryExistInternal(const std::string& dirPath) const
{
    return !dirPath.empty() && FileUtils::isDirectoryExistInternal(underResourceRoot(dirPath));
}

std::string FileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                               const std::string& filename) const
{
    // Found names come back whole, so loaders on other threads get absolute paths.
    const std::string found = FileUtils::getFullPathForDirectoryAndFilename(directory, filename);
    // Empty means not found and has to stay empty; with the root put in front it would look like a
    // hit.
    return found.empty() ? found : underResourceRoot(found);
}

// ---- Property lists

ValueMap FileUtilsLinux::getValueMapFromFile(const std::string& filename)
{
    return readValueMapFromFile(filename, nullptr);
}

ValueMap FileUtilsLinux::readValueMapFromFile(const std::string& filename, FileReader::Kind* kind)
{
    PlistPtr root = readPlistFile(*this, filename, kind);
    // A valid list with another root kind, such as an array, gives an empty map and leaves `kind`
    // as the reader set it.
    return root && plist_get_node_type(root.get()) == PLIST_DICT ? mapFromPlist(root.get())
                                                                 : ValueMap();
}

ValueMap FileUtilsLinux::getValueMapFromData(const char* filedata, int filesize)
{
    // A negative size counts as 0; converted directly it would become a huge size_t.
    PlistPtr root = parsePlist(filedata, filesize > 0 ? size_t(filesize) : 0, "property-list data");
    return root && plist_get_node_type(root.get()) == PLIST_DICT ? mapFromPlist(root.get())
                                                                 : ValueMap();
}

ValueVector FileUtilsLinux::getValueVectorFromFile(const std::string& filename)
{
    PlistPtr root = readPlistFile(*this, filename, nullptr);
    return root && plist_get_node_type(root.get()) == PLIST_ARRAY ? vectorFromPlist(root.get())
                                                                  : ValueVector();
}

bool FileUtilsLinux::writeToFile(const ValueMap& dict, const std::string& fullPath, mode_t mode,
                                 uint64_t limit, const char* writer)
{
    PlistPtr root(plistFromMap(dict));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    // If the conversion gives no text, nothing is written and the result is false. The buffer must
    // live until the write returns, so it is freed afterwards.
    const bool written =
        xml && FileUtils::writeFileAtomically(fullPath, xml, length, limit, writer, mode);
    plist_to_xml_free(xml);
    return written;
}

} // namespace kite
