/*
 * Unpacks a zip archive into a folder, entry by entry in the archive's order, and stops at the
 * first entry that is refused or fails. For each entry the name, the kind and collisions with
 * earlier names are checked before anything is created on disk; the content then goes through a
 * temporary file that is renamed into place. One PathCollisions serves the whole archive, so each
 * name is held against those before it. Entries unpacked before a failure stay in the folder.
 */
#include "kite/network/ZipExtractor.h"

#include "kite/network/FolderWithin.h"
#include "kite/network/PathCollisions.h"
#include "kite/network/RelativeStoragePath.h"
#include "kite/platform/WorkerThreads.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ZipArchiveFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kite::extension {
namespace {

// The host that wrote an entry, from the high byte of "version made by": on Unix the upper half
// of the external attributes is the file's mode.
constexpr unsigned kUnixHost = 3;

// For a symbolic link made on Unix, external attributes of 0xA1FF0000 shift down to 0xA1FF, whose
// type bits, 0xA000, are S_IFLNK. For other hosts the upper half is not read as a mode.
bool isLinkEntry(const unz_file_info& info)
{
    const unsigned long mode = info.external_fa >> 16;
    return (info.version >> 8) == kUnixHost && (mode & S_IFMT) == S_IFLNK;
}

// "a/b/c.txt" gives "a/b"; a name without a slash gives an empty string.
std::string folderPart(const std::string& relative)
{
    const size_t slash = relative.rfind('/');
    return slash == std::string::npos ? "" : relative.substr(0, slash);
}

// Copies the open entry into a new file beside `target`, then renames it over `target`.
bool writeEntry(unzFile archive, const std::string& target)
{
    // Being in the target's own folder keeps the rename within one file system, where it replaces
    // the target in one step. mkstemp writes the final name into this string, which the later
    // unlink and rename use.
    std::string temporary = target + ".unzip-XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    // mkstemp creates the file readable by its owner alone; the mode stored in the archive is not
    // applied.
    fchmod(descriptor, 0644);
    FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr)
    {
        // Closed by hand only here: once fdopen succeeds, the descriptor belongs to `file` and
        // fclose closes it.
        close(descriptor);
        unlink(temporary.c_str());
        return false;
    }
    std::vector<char> block(ZipExtractor::kBlockBytes);
    bool written = true;
    for (;;)
    {
        const int read =
            unzReadCurrentFile(archive, block.data(), static_cast<unsigned>(block.size()));
        // A negative count is a read or decompression error; a short fwrite is a failed write,
        // such as on a full disk. Both leave the loop rather than the function, so the entry and
        // the file are still closed below.
        if (read < 0
            || (read > 0 && fwrite(block.data(), 1, read, file) != static_cast<size_t>(read)))
        {
            written = false;
            break;
        }
        if (read == 0)
            break;
    }
    // Closing the entry checks its CRC.
    if (unzCloseCurrentFile(archive) != UNZ_OK)
        written = false;
    // Buffered bytes may reach the disk only now, so a write error can first show here.
    if (fclose(file) != 0)
        written = false;
    // The rename comes last, so `target` is either untouched or replaced by a complete file.
    if (!written || rename(temporary.c_str(), target.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool extractEntry(unzFile archive, const std::string& archivePath, const std::string& folder,
                  PathCollisions& names)
{
    char name[ZipExtractor::kMaxNameBytes];
    unz_file_info info;
    // A name that fills the buffer or exceeds it is refused, as it would have been cut short and
    // the checks would judge another name.
    if (unzGetCurrentFileInfo(archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK
        || info.size_filename >= sizeof(name))
    {
        log("ZipExtractor: unreadable entry in %s", archivePath.c_str());
        return false;
    }
    // Built from the stored length, so a zero byte inside the name stays in the string that is
    // checked instead of ending it early.
    std::string relative(name, info.size_filename);
    // Zip marks a folder by a trailing slash, which is taken off: "maps/" is checked and recorded
    // as "maps".
    const bool isFolder = !relative.empty() && relative.back() == '/';
    if (isFolder)
        relative.pop_back();
    // Backslashes count as separators too: a name that uses them is refused rather than guessed at.
    if (!RelativeStoragePath::isSafe(relative) || relative.find('\\') != std::string::npos)
    {
        log("ZipExtractor: entry \"%s\" of %s may not be unpacked", relative.c_str(),
            archivePath.c_str());
        return false;
    }
    if (isLinkEntry(info))
    {
        log("ZipExtractor: entry \"%s\" of %s is a link; links are not unpacked", relative.c_str(),
            archivePath.c_str());
        return false;
    }
    // Done after the other checks, so only names that passed them are recorded. Of two that
    // collide, the later is refused.
    if (!names.add(relative, isFolder))
    {
        log("ZipExtractor: entry \"%s\" of %s collides with an earlier one (names compared "
            "without case)",
            relative.c_str(), archivePath.c_str());
        return false;
    }
    if (isFolder)
        return FolderWithin::make(folder, relative);
    // An archive need not list its folders, so those above a file are made here.
    if (!FolderWithin::make(folder, folderPart(relative)))
    {
        log("ZipExtractor: no folder for \"%s\" of %s", relative.c_str(), archivePath.c_str());
        return false;
    }
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    // The two are joined without a separator, so `folder` must end with a slash. writeEntry also
    // closes the entry opened above.
    if (!writeEntry(archive, folder + relative))
    {
        log("ZipExtractor: entry \"%s\" of %s did not unpack", relative.c_str(),
            archivePath.c_str());
        return false;
    }
    return true;
}

} // namespace

bool ZipExtractor::extract(const std::string& archivePath, const std::string& folder)
{
    FileReader::Kind kind = FileReader::Kind::Missing;
    unzFile archive = ZipArchiveFile::open(archivePath, "ZipExtractor", &kind);
    if (archive == nullptr)
    {
        // A refused file has the reader's line.
        if (kind == FileReader::Kind::Missing)
            log("ZipExtractor: cannot read %s: no such file", archivePath.c_str());
        else if (kind == FileReader::Kind::Regular)
            log("ZipExtractor: %s is not a zip archive", archivePath.c_str());
        return false;
    }
    unz_global_info global;
    // An archive with no entries skips the loop and counts as extracted.
    bool extracted = unzGetGlobalInfo(archive, &global) == UNZ_OK;
    PathCollisions names;
    for (uLong entry = 0; extracted && entry < global.number_entry; ++entry)
    {
        // Asked between entries, so the file being written is finished first.
        if (WorkerThreads::stopRequested())
        {
            log("ZipExtractor: %s is left unpacked half-way: the game is ending",
                archivePath.c_str());
            extracted = false;
        }
        else if (entry > 0 && unzGoToNextFile(archive) != UNZ_OK)
            extracted = false;
        else
            extracted = extractEntry(archive, archivePath, folder, names);
    }
    unzClose(archive);
    return extracted;
}

} // namespace kite::extension
