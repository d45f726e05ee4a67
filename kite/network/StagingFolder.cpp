/*
 * Builds a new version in a folder beside the installed one and switches the two with a pair of
 * renames. make or clear readies the staging folder, carryOverInstalledFiles adds the installed
 * files it lacks, and swapIn switches. The ".old" folder is the only record of a switch under way,
 * so finishInterruptedSwap decides from it and must run before the next swapIn. Carried files may
 * be hard links that share their bytes with the installed version, so a staged file has to be
 * replaced, not written into.
 */
#include "kite/network/StagingFolder.h"

#include "kite/network/FolderWithin.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kite::extension {
namespace {

namespace fs = std::filesystem;

// Shared by all StagingFolder objects in the process, and read only by swapIn.
std::atomic<StagingFolder::SwapStop> swapStop{StagingFolder::SwapStop::NONE};

// The folder `folder` (ending in "/") names, without its "/", with `suffix` appended.
std::string besideFolder(const std::string& folder, const char* suffix)
{
    // "data/" with ".staging/" gives "data.staging/", a sibling of the storage folder.
    return folder.substr(0, folder.size() - 1) + suffix;
}

// The form the link checks and renames need: with a slash at the end, the system would resolve a
// link to the folder it points to. An empty path stays empty.
std::string withoutSlash(const std::string& folder)
{
    return folder.substr(0, folder.size() - 1);
}

// Every byte from one descriptor to the other.
bool copyBytes(int source, int target)
{
    char block[64 * 1024];
    for (;;)
    {
        const ssize_t got = read(source, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a success; a negative count is a read error.
        if (got <= 0)
            return got == 0;
        // write may take fewer bytes than offered: of 65536 read, a first call may take 40000, and
        // the next offers the other 25536.
        for (ssize_t written = 0; written < got;)
        {
            const ssize_t put = write(target, block + written, size_t(got - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            written += put;
        }
    }
}

bool exists(const std::string& path)
{
    std::error_code error;
    // The status of the link itself, so a link whose target is gone still counts as existing. A
    // path whose status cannot be read counts as absent.
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

void StagingFolder::setSwapStopForTesting(SwapStop stop)
{
    swapStop = stop;
}

StagingFolder::StagingFolder(const std::string& storagePath)
    : _storagePath(storagePath.empty() || storagePath.back() == '/' ? storagePath
                                                                    : storagePath + "/")
{
    // With no storage path all three paths stay empty, which finishInterruptedSwap and remove
    // check for.
    if (_storagePath.empty())
        return;
    _stagingPath = besideFolder(_storagePath, ".staging/");
    _oldPath = besideFolder(_storagePath, ".old/");
}

bool StagingFolder::finishInterruptedSwap() const
{
    const std::string storage = withoutSlash(_storagePath);
    const std::string old = withoutSlash(_oldPath);
    if (_storagePath.empty() || !exists(old))
        return false;
    // Moved aside but the staging folder not yet in place: put it there. Both moves done: only the
    // old folder is left to remove. Only a folder of the updater's own takes S's place, never a
    // link that stands where the staging folder belongs.
    const std::string staging = withoutSlash(_stagingPath);
    if (!exists(storage)
        && (!FolderWithin::isRealFolder(staging)
            || std::rename(staging.c_str(), storage.c_str()) != 0))
    {
        log("StagingFolder: could not finish switching to %s; the installed version stays",
            storage.c_str());
        // S is missing here, so the old version goes back to its place.
        std::rename(old.c_str(), storage.c_str());
        return false;
    }
    std::error_code error;
    fs::remove_all(old, error);
    return true;
}

bool StagingFolder::make() const
{
    std::error_code error;
    const std::string staging = withoutSlash(_stagingPath);
    // Anything but a folder at the staging path (a link above all) goes itself: what a link points
    // to is never emptied, nor written to.
    if (exists(staging) && !FolderWithin::isRealFolder(staging))
    {
        log("StagingFolder: %s is not a folder of the updater's; it is removed, not followed",
            staging.c_str());
        fs::remove(staging, error);
    }
    fs::create_directories(staging, error);
    // Errors above are not looked at one by one; what stands at the path in the end decides.
    return FolderWithin::isRealFolder(staging);
}

void StagingFolder::clear(const std::set<std::string>& kept) const
{
    std::error_code error;
    const std::string staging = withoutSlash(_stagingPath);
    if (!make())
        return;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(withoutSlash(_stagingPath), error))
    {
        if (kept.count(entry.path().filename().string()) == 0)
            fs::remove_all(entry.path(), error);
    }
}

void StagingFolder::remove() const
{
    if (_stagingPath.empty())
        return;
    std::error_code error;
    fs::remove_all(withoutSlash(_stagingPath), error);
}

bool StagingFolder::carryOverInstalledFiles(const std::set<std::string>& skipped) const
{
    bool carried = true;
    std::error_code error;
    const fs::path storage = withoutSlash(_storagePath);
    // The walk does not enter linked folders. An error in stepping ends it early, and the return
    // value then reports failure.
    for (fs::recursive_directory_iterator walk(storage, error), end; !error && walk != end;
         walk.increment(error))
    {
        // is_regular_file follows a link to its target, so links need the second test to be left
        // out.
        if (!walk->is_regular_file(error) || walk->is_symlink(error))
            continue;
        // For S "data/", the file "data/maps/a.png" gives "maps/a.png", the form the names in
        // skipped must have.
        const std::string relative = walk->path().lexically_relative(storage).generic_string();
        const std::string staged = _stagingPath + relative;
        // A file already staged belongs to the new version and wins over the installed one.
        if (skipped.count(relative) != 0 || exists(staged))
            continue;
        const std::string folder = fs::path(relative).parent_path().generic_string();
        if (FolderWithin::make(_stagingPath, folder))
            fs::create_hard_link(walk->path(), staged, error);
        // When the parent folder could not be made, no link was tried and error is unset; the
        // missing staged file shows the failure.
        if ((error || !exists(staged)) && !copyAsNewFile(walk->path().string(), staged))
        {
            log("StagingFolder: could not carry %s into the new version", relative.c_str());
            carried = false;
        }
        // A failed link is dealt with by now, and must not pass for an error of the walk.
        error.clear();
    }
    return carried && !error;
}

bool StagingFolder::swapIn() const
{
    const std::string storage = withoutSlash(_storagePath);
    const std::string old = withoutSlash(_oldPath);
    const std::string staging = withoutSlash(_stagingPath);
    std::error_code error;
    // A rename onto a folder that is not empty fails, so a leftover ".old" goes first. While S is
    // missing, that folder holds the installed version, hence the need to finish an interrupted
    // switch beforehand.
    fs::remove_all(old, error);
    if (swapStop == SwapStop::BEFORE_FIRST_RENAME || !FolderWithin::isRealFolder(staging))
        return false;
    if (std::rename(storage.c_str(), old.c_str()) != 0)
        return false;
    // S is now absent, with ".old" and the staging folder both present: the state
    // finishInterruptedSwap completes.
    if (swapStop == SwapStop::AFTER_FIRST_RENAME)
        return false;
    if (std::rename(staging.c_str(), storage.c_str()) != 0)
    {
        // The new version did not get in, so the installed one returns to S.
        std::rename(old.c_str(), storage.c_str());
        return false;
    }
    fs::remove_all(old, error);
    return true;
}

bool StagingFolder::copyAsNewFile(const std::string& from, const std::string& to)
{
    // In the same folder as the target, so the final rename stays within one file system and
    // replaces the target in one step.
    const std::string temporary = to + ".carry";
    std::error_code error;
    // O_EXCL below refuses a name that exists, so a leftover from an earlier copy has to go.
    fs::remove(temporary, error);
    // Copied from the descriptor the file reader checked, so the source is opened once: what is no
    // regular file there (a FIFO would hold the copy for ever) is refused with the reader's line.
    const int source = FileReader::openRegular(from, FileReader::kNoLimit, "StagingFolder");
    if (source < 0)
        return false;
    struct stat status = {};
    const int target = fstat(source, &status) == 0
                           ? open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  status.st_mode & 0777)
                           : -1;
    bool copied = target >= 0 && copyBytes(source, target);
    close(source);
    // Some file systems report a failed write only at close, so the copy counts as whole only once
    // close succeeds.
    if (target >= 0 && close(target) != 0)
        copied = false;
    if (copied)
        fs::rename(temporary, to, error);
    if (!copied || error)
    {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace kite::extension
