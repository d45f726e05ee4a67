#pragma once

#include <set>
#include <string>

namespace kite::extension {

// The all-or-nothing switch both update managers make. A storage folder S (ending in "/") has a
// staging folder beside it, S without its last "/" plus ".staging/", where a new version is put
// together; S itself changes only in `swapIn`, which moves S aside to ".old/", renames the staging
// folder to S and removes the old one. A switch cut short (a killed game) is finished, or undone,
// by `finishInterruptedSwap`. Plain file operations only: safe on any thread. A link standing at
// the staging path is never followed: it is removed, and never renamed into S's place.
class StagingFolder
{
public:
    explicit StagingFolder(const std::string& storagePath);

    const std::string& storagePath() const { return _storagePath; }
    const std::string& stagingPath() const { return _stagingPath; }
    const std::string& oldPath() const { return _oldPath; }

    // True when it finished a switch that had moved S aside; false when there was none or it was
    // undone (the installed version then stays).
    bool finishInterruptedSwap() const;
    // Makes the staging folder when missing, in place of anything that is not a folder there (a
    // link is removed, never followed); false when there is no folder of its own afterwards.
    bool make() const;
    // Removes everything in the staging folder but the top-level names in `kept`, and makes the
    // folder when missing (as `make` does).
    void clear(const std::set<std::string>& kept = {}) const;
    // Removes the staging folder and all it holds.
    void remove() const;
    // Links into the staging folder every file of S it lacks, but for `skipped` (paths relative to
    // S): a hard link, or a copy written new where linking fails. False when a file could not be
    // carried (a full disk): the staging folder is then no whole version.
    bool carryOverInstalledFiles(const std::set<std::string>& skipped) const;
    // The staging folder becomes S; false (S as it was, or as a killed game would leave it when
    // stopped for a test) when a rename fails.
    bool swapIn() const;

    // Copies `from` as a new file beside `to` and renames it there, so an existing file at `to`
    // (perhaps a link to the installed version) is replaced rather than written through.
    static bool copyAsNewFile(const std::string& from, const std::string& to);

    // Where tests stop the switch, as a killed game would.
    enum class SwapStop
    {
        NONE,
        BEFORE_FIRST_RENAME,
        AFTER_FIRST_RENAME,
    };
    static void setSwapStopForTesting(SwapStop stop);

private:
    std::string _storagePath;
    std::string _stagingPath;
    std::string _oldPath;
};

} // namespace kite::extension
