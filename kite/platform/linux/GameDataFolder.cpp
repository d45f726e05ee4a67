#include "kite/platform/linux/GameDataFolder.h"

#include "kite/runtime/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kite {

namespace {

// Well under the 255 bytes a file name may have, leaving room for the hash of a cut name.
constexpr size_t kLongestKeptName = 200;

// The ASCII marks a folder name keeps as they are; '#' ends a cut name and '%' starts a written
// byte, so neither is among them.
bool keptAsIs(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c != 0 && std::strchr(" -_.,+=&()[]{}!'@$^", c) != nullptr;
}

std::string hexOfHash(const std::string& text)
{
    // FNV-1a: stable across runs and builds, which std::hash is not.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// One step that never replaces the target: two games starting at once cannot both take the file,
// and a game that has saved already keeps what it saved. A file system without that kind of
// rename gets a link that fails on an existing target, then the unlink of the old name.
bool moveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

} // namespace

std::string GameDataFolder::folderName(const std::string& gameName)
{
    if (gameName.empty())
        return "unnamed";
    std::string folder;
    for (const unsigned char c : gameName)
    {
        const bool dotAllowed = !folder.empty() && folder.back() != '.';
        std::string piece(1, static_cast<char>(c));
        if (!keptAsIs(c) || (c == '.' && !dotAllowed))
        {
            char written[4];
            std::snprintf(written, sizeof written, "%%%02X", c);
            piece = written;
        }
        if (folder.size() + piece.size() > kLongestKeptName)
            return folder + '#' + hexOfHash(gameName);
        folder += piece;
    }
    return folder;
}

bool GameDataFolder::claimSharedFile(const std::string& sharedFolder, const std::string& gameFolder,
                                     const std::string& fileName)
{
    const std::string from = sharedFolder + fileName;
    const std::string to = gameFolder + fileName;
    if (moveWithoutReplacing(from, to))
    {
        log("FileUtils: %s, saved before each game had a folder of its own, now belongs to this "
            "game: moved to %s",
            from.c_str(), to.c_str());
        return true;
    }
    if (errno != ENOENT && errno != EEXIST)
        log("FileUtils: cannot move %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
    return false;
}

} // namespace kite
